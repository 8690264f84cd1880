#!/usr/bin/env python3
"""Regenerates Corvane's static content: the icons in resources/icons/, the read-me pictures in
package/image/ and package/ReadMe.htm (Shift_JIS, CR LF).

The generated files are committed, so a build never needs this script. Run it from anywhere:

    python3 tools/make-content.py            # everything
    python3 tools/make-content.py icons      # only the icons
    python3 tools/make-content.py images     # only the drawn pictures (of the menu program)
    python3 tools/make-content.py screens    # only the pictures of our windows, from `make screens`
    python3 tools/make-content.py readme     # only ReadMe.htm
    python3 tools/make-content.py check      # only check what is there

Needs python3 (standard library only), ImageMagick's convert and the IPA Gothic fonts
(Debian: imagemagick, fonts-ipafont-gothic). The icons are written by this script itself (no
ImageMagick), as 8-bit and 32-bit images of 16x16 and 32x32 with an AND mask, which every Windows
from 95 on can load. The read-me text lives in this file as UTF-8 and is written as code page 932.
"""

import os
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ICON_DIR = os.path.join(ROOT, "resources", "icons")
IMAGE_DIR = os.path.join(ROOT, "package", "image")
README = os.path.join(ROOT, "package", "ReadMe.htm")

FONT_DIR = "/usr/share/fonts/opentype/ipafont-gothic"
FONT = os.path.join(FONT_DIR, "ipagp.ttf")   # proportional: captions, menus, dialogs
FONT_MONO = os.path.join(FONT_DIR, "ipag.ttf")  # fixed pitch: paths, file contents
CONVERT = "convert"


# ----------------------------------------------------------------------------------------------
# Icons: a small raster canvas, shapes with automatic outlines, and an .ico writer
# ----------------------------------------------------------------------------------------------

def rgb(h):
    h = h.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16))


class Canvas:
    def __init__(self, size):
        self.size = size
        self.k = size / 32.0  # shapes are given in 32x32 units
        self.px = [[None] * size for _ in range(size)]

    # --- masks (sets of (x, y)) ---
    def poly(self, pts, scale=True):
        k = self.k if scale else 1.0
        p = [(x * k, y * k) for x, y in pts]
        m = set()
        n = len(p)
        for y in range(self.size):
            cy = y + 0.5
            xs = []
            for i in range(n):
                x1, y1 = p[i]
                x2, y2 = p[(i + 1) % n]
                if (y1 <= cy < y2) or (y2 <= cy < y1):
                    xs.append(x1 + (cy - y1) * (x2 - x1) / (y2 - y1))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(self.size):
                    if a <= x + 0.5 < b:
                        m.add((x, y))
        return m

    def rect(self, x0, y0, x1, y1, scale=True):
        """Pixels x0..x1-1, y0..y1-1 (in 32 units when scale)."""
        return self.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], scale)

    def ellipse(self, cx, cy, rx, ry, scale=True):
        k = self.k if scale else 1.0
        cx, cy, rx, ry = cx * k, cy * k, rx * k, ry * k
        m = set()
        for y in range(self.size):
            for x in range(self.size):
                dx = (x + 0.5 - cx) / rx
                dy = (y + 0.5 - cy) / ry
                if dx * dx + dy * dy <= 1.0:
                    m.add((x, y))
        return m

    def rrect(self, x0, y0, x1, y1, r, scale=True):
        k = self.k if scale else 1.0
        x0, y0, x1, y1, r = x0 * k, y0 * k, x1 * k, y1 * k, r * k
        m = set()
        for y in range(self.size):
            for x in range(self.size):
                cx, cy = x + 0.5, y + 0.5
                if not (x0 <= cx < x1 and y0 <= cy < y1):
                    continue
                qx = min(max(cx, x0 + r), x1 - r)
                qy = min(max(cy, y0 + r), y1 - r)
                if (cx - qx) ** 2 + (cy - qy) ** 2 <= r * r:
                    m.add((x, y))
        return m

    # --- painting ---
    def put(self, x, y, c):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = None if c is None else rgb(c)

    def fill(self, mask, c):
        for x, y in mask:
            self.put(x, y, c)

    @staticmethod
    def border(mask):
        out = set()
        for x, y in mask:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                if (x + dx, y + dy) not in mask:
                    out.add((x, y))
                    break
        return out

    def shape(self, mask, fill, outline=None, light=None, dark=None):
        """Fills a mask, draws its 1-pixel border, and optionally a highlight on the upper left and
        a shadow on the lower right just inside the border."""
        self.fill(mask, fill)
        if outline is None:
            return
        b = self.border(mask)
        inner = mask - b
        if light or dark:
            for x, y in inner:
                if light and ((x - 1, y) in b or (x, y - 1) in b):
                    self.put(x, y, light)
                elif dark and ((x + 1, y) in b or (x, y + 1) in b):
                    self.put(x, y, dark)
        self.fill(b, outline)

    def line(self, x0, y0, x1, y1, c, scale=True):
        k = self.k if scale else 1.0
        x0, y0, x1, y1 = (int(round(v * k)) for v in (x0, y0, x1, y1))
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        while True:
            self.put(x0, y0, c)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def grid(self, rows, colours, x0=0, y0=0):
        """Paints ASCII pixel art: one character per pixel, '.' is left alone."""
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch != ".":
                    self.put(x0 + x, y0 + y, colours[ch])


def ico_bytes(canvases):
    """An .ico with, for each canvas, an 8-bit (256-colour palette) and a 32-bit image, both with
    the AND mask that marks the transparent pixels."""
    entries = []
    for depth in (8, 32):
        for cv in canvases:
            entries.append(dib_bytes(cv, depth))
    head = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    dirs = b""
    for (size, depth, data) in entries:
        dirs += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, depth, len(data), offset)
        offset += len(data)
    return head + dirs + b"".join(d for _, _, d in entries)


def dib_bytes(cv, depth):
    n = cv.size
    rows = list(reversed(cv.px))  # DIBs are stored bottom-up
    mask_stride = ((n + 31) // 32) * 4
    and_mask = b""
    for r in rows:
        bits = bytearray(mask_stride)
        for x, p in enumerate(r):
            if p is None:
                bits[x // 8] |= 0x80 >> (x % 8)
        and_mask += bytes(bits)
    if depth == 32:
        xor = b""
        for r in rows:
            for p in r:
                xor += b"\0\0\0\0" if p is None else bytes((p[2], p[1], p[0], 255))
        palette = b""
    else:
        colours = [(0, 0, 0)]  # index 0: black, used under the transparent pixels
        for r in cv.px:
            for p in r:
                if p is not None and p not in colours:
                    colours.append(p)
        if len(colours) > 256:
            raise SystemExit("icon has more than 256 colours")
        palette = b"".join(bytes((b, g, r, 0)) for r, g, b in colours)
        palette += b"\0\0\0\0" * (256 - len(colours))
        stride = ((n + 3) // 4) * 4
        xor = b""
        for r in rows:
            line = bytearray(stride)
            for x, p in enumerate(r):
                line[x] = 0 if p is None else colours.index(p)
            xor += bytes(line)
    header = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, depth, 0, len(xor) + len(and_mask),
                         0, 0, 0, 0)
    return (n, depth, header + palette + xor + and_mask)


# --- the five icons ---

BLUE, BLUE_L, BLUE_D = "#2f6fd6", "#8fbaf3", "#0f3677"


def arrow_icon(size, down):
    c = Canvas(size)
    if size == 16:
        pts = [(8, 1), (15, 8), (11, 8), (11, 15), (5, 15), (5, 8), (1, 8)]
    else:
        pts = [(16, 2), (29, 15), (21, 15), (21, 30), (11, 30), (11, 15), (3, 15)]
    if down:
        pts = [(x, (32 if size == 32 else 16) - y) for x, y in pts]
    m = c.poly(pts, scale=(size == 32))
    c.shape(m, BLUE, outline=BLUE_D, light=BLUE_L, dark="#24589f")
    return c


def icon_up(size):
    return arrow_icon(size, down=False)


def icon_down(size):
    return arrow_icon(size, down=True)


def icon_setup(size):
    c = Canvas(size)
    o = "#5a3a12"
    if size == 16:
        front = c.rect(1, 8, 10, 15, scale=False)
        side = c.poly([(10, 8), (15, 5), (15, 12), (10, 15)], scale=False)
        top = c.poly([(1, 8), (6, 5), (15, 5), (10, 8)], scale=False)
        c.fill(front | side | top, "#d9a45a")
        c.fill(side, "#b07a35")
        c.fill(top, "#4a3214")
        c.fill(c.border(front | side | top), o)
        c.line(10, 8, 10, 15, o, scale=False)
        c.line(1, 8, 10, 8, o, scale=False)
        c.fill(c.rect(4, 11, 8, 12, scale=False), "#f4e3c0")  # label
        arrow = c.poly([(6, 0), (10, 0), (10, 3), (13, 3), (8, 8), (3, 3), (6, 3)], scale=False)
        c.shape(arrow, "#2fb24a", outline="#145a22")
    else:
        front = c.rect(2, 16, 20, 30)
        side = c.poly([(20, 16), (30, 10), (30, 24), (20, 30)])
        top = c.poly([(2, 16), (12, 10), (30, 10), (20, 16)])
        c.fill(front, "#deaa60")
        c.fill(side, "#b57d38")
        c.fill(top, "#4a3214")
        c.fill(c.border(front | side | top), o)
        c.line(20, 16, 20, 29, o)
        c.line(2, 16, 20, 16, o)
        c.line(3, 17, 19, 17, "#f0c888")  # light front edge
        c.fill(c.rect(6, 21, 15, 25), "#f6e6c4")  # label
        c.line(7, 23, 13, 23, "#a08050")
        arrow = c.poly([(13, 0), (20, 0), (20, 6), (25, 6), (16.5, 15), (8, 6), (13, 6)])
        c.shape(arrow, "#2fb24a", outline="#145a22", light="#8ee39b")
    return c


def icon_hand(size):
    """A hand pointing down, with a cuff at the top."""
    c = Canvas(size)
    col = {"K": "#000000", "W": "#fde3c6", "S": "#e0b48a", "C": "#5b8fd8", "D": "#2c5a9c",
           "H": "#ffffff"}
    if size == 16:
        rows = [
            "....KKKKKKKKK...",
            "....KCCCCCCCK...",
            "....KDDDDDDDK...",
            "...KWWWWWWWWWK..",
            "..KWWWWWWWWWWWK.",
            ".KWWWWWWWWWWWWK.",
            "KWWKWWWWWWWWSWK.",
            "KWKKWWSSWWSSKWK.",
            "KK.KWWKWWKWWKWK.",
            "...KWWKWWKWWKK..",
            "...KWWKSSKKKK...",
            "...KWWKKK.......",
            "...KWWK.........",
            "...KWWK.........",
            "...KWSK.........",
            "....KK..........",
        ]
    else:
        rows = [
            "........KKKKKKKKKKKKKKKKK.......",
            "........KCCCCCCCCCCCCCCCK.......",
            "........KCHCCCCCCCCCCCCCK.......",
            "........KCCCCCCCCCCCCCCCK.......",
            "........KDDDDDDDDDDDDDDDK.......",
            "........KKKKKKKKKKKKKKKKK.......",
            ".......KWWWWWWWWWWWWWWWWWK......",
            "......KWWWWWWWWWWWWWWWWWWWK.....",
            ".....KWWWWWWWWWWWWWWWWWWWWWK....",
            "....KWWWWWWWWWWWWWWWWWWWWWWWK...",
            "...KWWWWWWWWWWWWWWWWWWWWWWWWK...",
            "..KWWWWKWWWWWWWWWWWWWWWWWWWWK...",
            ".KWWWWKKWWWWWWWWWWWWWWWWWSWWK...",
            ".KWWWKKWWWWWWWWWWWWWWWWWSSWWK...",
            "KWWWK.KWWWWWWWWSWWWWWWWSKWWWK...",
            "KWWK..KWWWWWWWSSKWWWWWSKKWWWK...",
            "KWWK..KWWWWWWWSKKWWWWSKKWWWWK...",
            "KWK...KWWWWKWWSKWWWWWSKWWWWSK...",
            "KK....KWWWWKWWSKWWWWWSKWWWWSK...",
            "......KWWWWKWWSKWWWWSSKWWWSK....",
            "......KWWWWKWWSKKWWSSKKKKKK.....",
            "......KWWWWKKSSK.KKKK...........",
            "......KWWWWK.KKK................",
            "......KWWWWK....................",
            "......KWWWWK....................",
            "......KWWWWK....................",
            "......KWWWWK....................",
            "......KWWWWK....................",
            "......KWWWSK....................",
            ".......KWSSK....................",
            "........KKK.....................",
            "................................",
        ]
    assert all(len(r) == size for r in rows) and len(rows) == size, "hand grid size"
    c.grid(rows, col)
    return c


def mini_folder(c, x, y, s=1.0, scale=True):
    """A small yellow folder glyph, 10x8 in 32 units at scale 1."""
    body = c.poly([(x, y + 2 * s), (x + 4 * s, y + 2 * s), (x + 5 * s, y + 1 * s),
                   (x + 10 * s, y + 1 * s), (x + 10 * s, y + 8 * s), (x, y + 8 * s)], scale)
    c.shape(body, "#f5c84a", outline="#8a6414")


def icon_corvane(size):
    c = Canvas(size)
    menu_o, white, sel = "#404040", "#ffffff", "#1f4fb0"
    if size == 16:
        # folder at the lower left, a menu stepping out of it to the right
        back = c.poly([(0, 6), (4, 6), (5, 5), (9, 5), (9, 15), (0, 15)], scale=False)
        c.shape(back, "#e2ac2c", outline="#7a5510")
        m1 = c.rect(6, 1, 12, 11, scale=False)
        c.shape(m1, white, outline=menu_o)
        for y in (3, 7, 9):
            c.line(7, y, 10, y, "#8a8a8a", scale=False)
        c.fill(c.rect(7, 5, 11, 6, scale=False), sel)
        m2 = c.rect(11, 4, 16, 13, scale=False)
        c.shape(m2, white, outline=menu_o)
        for y in (6, 8, 10):
            c.line(12, y, 14, y, "#8a8a8a", scale=False)
        front = c.poly([(0, 9), (7, 9), (8, 15), (0, 15)], scale=False)
        c.shape(front, "#f8d35a", outline="#7a5510")
    else:
        back = c.poly([(0, 11), (6, 11), (8, 8), (16, 8), (16, 30), (0, 30)])
        c.shape(back, "#e2ac2c", outline="#7a5510")
        m1 = c.rect(10, 1, 23, 22)
        c.shape(m1, white, outline=menu_o, dark="#c8c8c8")
        for i, y in enumerate((4, 8, 12, 16)):
            if i == 1:
                c.fill(c.rect(11, y - 1, 22, y + 3), sel)
                c.fill(c.poly([(19, y), (21, y + 1), (19, y + 2)]), white)
                c.line(13, y + 1, 17, y + 1, white)
            else:
                mini = c.rect(12, y, 14, y + 2)
                c.fill(mini, "#e2ac2c")
                c.line(15, y + 1, 20, y + 1, "#808080")
        m2 = c.rect(21, 7, 32, 28)
        c.shape(m2, white, outline=menu_o, dark="#c8c8c8")
        for i, y in enumerate((10, 14, 18, 22)):
            if i == 2:
                c.fill(c.rect(22, y - 1, 31, y + 3), sel)
                c.line(23, y + 1, 28, y + 1, white)
            else:
                c.fill(c.rect(23, y, 25, y + 2), "#e2ac2c")
                c.line(26, y + 1, 29, y + 1, "#808080")
        front = c.poly([(0, 16), (14, 16), (16, 30), (0, 30)])
        c.shape(front, "#f8d35a", outline="#7a5510", light="#fff0a8")
    return c


ICONS = [
    ("setup.ico", icon_setup),
    ("up.ico", icon_up),
    ("down.ico", icon_down),
    ("hand.ico", icon_hand),
    ("corvane.ico", icon_corvane),
]


def make_icons():
    os.makedirs(ICON_DIR, exist_ok=True)
    for name, fn in ICONS:
        data = ico_bytes([fn(32), fn(16)])
        with open(os.path.join(ICON_DIR, name), "wb") as f:
            f.write(data)
        print("wrote", os.path.relpath(os.path.join(ICON_DIR, name), ROOT), len(data), "bytes")


def icon_png(name, size, path):
    """Renders one of the icons to a PNG (for compositing into the pictures)."""
    fn = dict(ICONS)[name + ".ico"]
    cv = fn(size)
    ppm = "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (size, size)
    body = b"".join(bytes((0, 0, 0, 0)) if p is None else bytes(p + (255,))
                    for r in cv.px for p in r)
    pam = path + ".pam"
    with open(pam, "wb") as f:
        f.write(ppm.encode() + body)
    subprocess.run([CONVERT, pam, path], check=True)
    os.remove(pam)


# ----------------------------------------------------------------------------------------------
# Read-me pictures: schematic Windows 9x style windows and menus drawn with ImageMagick
# ----------------------------------------------------------------------------------------------

FACE, LIGHT, SHADOW, DARK, WHITE, BLACK = "#c0c0c0", "#dfdfdf", "#808080", "#000000", "#ffffff", "#000000"
NAVY, DESKTOP = "#000080", "#008080"
ITEM_H = 18
_widths = {}
_tmp = {"dir": None}  # scratch folder for icon renderings and the like, while make_images runs


def text_width(text, size=12, font=FONT):
    key = (text, size, font)
    if key not in _widths:
        out = subprocess.run([CONVERT, "-font", font, "-pointsize", str(size), "label:" + im_text(text),
                              "-format", "%w", "info:"], check=True, capture_output=True, text=True)
        _widths[key] = int(out.stdout.strip()) - 1
    return _widths[key]


def im_text(text):
    """ImageMagick reads backslashes and percent signs in a text as escapes."""
    return text.replace("\\", "\\\\").replace("%", "%%")


class Pic:
    def __init__(self, w, h, bg=DESKTOP):
        self.w, self.h = w, h
        self.args = ["-size", "%dx%d" % (w, h), "xc:" + bg]
        self.tmpdir = _tmp["dir"]

    # --- primitives (all coordinates are inclusive pixels) ---
    def draw(self, fill, prim, stroke="none"):
        self.args += ["+antialias", "-fill", fill, "-stroke", stroke, "-strokewidth", "1",
                      "-draw", prim]

    def rect(self, x0, y0, x1, y1, fill):
        self.draw(fill, "rectangle %d,%d %d,%d" % (x0, y0, x1, y1))

    def hline(self, x0, x1, y, c):
        self.rect(x0, y, x1, y, c)

    def vline(self, x, y0, y1, c):
        self.rect(x, y0, x, y1, c)

    def frame(self, x0, y0, x1, y1, c):
        self.hline(x0, x1, y0, c)
        self.hline(x0, x1, y1, c)
        self.vline(x0, y0, y1, c)
        self.vline(x1, y0, y1, c)

    def poly(self, pts, fill, stroke="none"):
        self.draw(fill, "polygon " + " ".join("%g,%g" % p for p in pts), stroke)

    def ellipse(self, cx, cy, rx, ry, fill, stroke="none", aa=True):
        self.args += ["-antialias" if aa else "+antialias", "-fill", fill, "-stroke", stroke,
                      "-strokewidth", "1", "-draw", "ellipse %g,%g %g,%g 0,360" % (cx, cy, rx, ry)]

    def text(self, x, y, s, c=BLACK, size=12, font=FONT):
        """Text with its top at y (12-point text is about 12 pixels high)."""
        self.args += ["-antialias", "-stroke", "none", "-fill", c, "-font", font,
                      "-pointsize", str(size), "-annotate", "+%d+%d" % (x, y + size - 2),
                      im_text(s)]

    def image(self, path, x, y):
        self.args += ["-draw", "image over %d,%d 0,0 '%s'" % (x, y, path)]

    def icon(self, name, x, y, size=16):
        path = os.path.join(self.tmpdir, "%s-%d.png" % (name, size))
        if not os.path.exists(path):
            icon_png(name, size, path)
        self.image(path, x, y)

    # --- Windows 9x widgets ---
    def raised(self, x0, y0, x1, y1, fill=FACE):
        self.rect(x0, y0, x1, y1, fill)
        self.hline(x0, x1, y0, LIGHT)
        self.vline(x0, y0, y1, LIGHT)
        self.hline(x0 + 1, x1 - 1, y0 + 1, WHITE)
        self.vline(x0 + 1, y0 + 1, y1 - 1, WHITE)
        self.hline(x0, x1, y1, DARK)
        self.vline(x1, y0, y1, DARK)
        self.hline(x0 + 1, x1 - 1, y1 - 1, SHADOW)
        self.vline(x1 - 1, y0 + 1, y1 - 1, SHADOW)

    def sunken(self, x0, y0, x1, y1, fill=WHITE):
        self.rect(x0, y0, x1, y1, fill)
        self.hline(x0, x1, y0, SHADOW)
        self.vline(x0, y0, y1, SHADOW)
        self.hline(x0 + 1, x1 - 1, y0 + 1, DARK)
        self.vline(x0 + 1, y0 + 1, y1 - 1, DARK)
        self.hline(x0, x1, y1, WHITE)
        self.vline(x1, y0, y1, WHITE)
        self.hline(x0 + 1, x1 - 1, y1 - 1, LIGHT)
        self.vline(x1 - 1, y0 + 1, y1 - 1, LIGHT)

    def window(self, x0, y0, x1, y1, title, icon=None, active=True, buttons=3):
        """A window frame with its title bar; returns the client rectangle."""
        self.raised(x0, y0, x1, y1)
        self.rect(x0 + 3, y0 + 3, x1 - 3, y0 + 20, NAVY if active else SHADOW)
        tx = x0 + 6
        if icon:
            self.icon(icon, x0 + 4, y0 + 4)
            tx += 18
        self.text(tx, y0 + 5, title, WHITE if active else LIGHT)
        bx = x1 - 5 - 16
        for i, kind in enumerate(("close", "max", "min")[:buttons]):
            self.raised(bx, y0 + 5, bx + 15, y0 + 18)
            if kind == "close":
                self.draw(BLACK, "line %d,%d %d,%d" % (bx + 4, y0 + 8, bx + 10, y0 + 14), BLACK)
                self.draw(BLACK, "line %d,%d %d,%d" % (bx + 10, y0 + 8, bx + 4, y0 + 14), BLACK)
                bx -= 18
            elif kind == "max":
                self.frame(bx + 3, y0 + 7, bx + 11, y0 + 15, BLACK)
                self.hline(bx + 3, bx + 11, y0 + 8, BLACK)
                bx -= 16
            else:
                self.rect(bx + 4, y0 + 13, bx + 9, y0 + 14, BLACK)
        return (x0 + 4, y0 + 22, x1 - 4, y1 - 4)

    def button(self, x0, y0, x1, y1, label, default=False, icon=None):
        if default:
            self.frame(x0 - 1, y0 - 1, x1 + 1, y1 + 1, BLACK)
        self.raised(x0, y0, x1, y1)
        if icon:
            self.icon(icon, (x0 + x1) // 2 - 7, (y0 + y1) // 2 - 7)
        if label:
            self.text((x0 + x1 + 1 - text_width(label)) // 2, (y0 + y1) // 2 - 6, label)

    def checkbox(self, x, y, label, checked=True):
        self.sunken(x, y, x + 12, y + 12)
        if checked:
            self.poly([(x + 3, y + 5), (x + 5, y + 7), (x + 9, y + 3), (x + 9, y + 5), (x + 5, y + 9),
                       (x + 3, y + 7)], BLACK)
        self.text(x + 18, y, label)

    def radio(self, x, y, label, on=True):
        self.ellipse(x + 6, y + 6, 6, 6, WHITE, SHADOW)
        if on:
            self.ellipse(x + 6, y + 6, 2, 2, BLACK)
        self.text(x + 18, y, label)

    def group(self, x0, y0, x1, y1, label):
        self.frame(x0, y0, x1 - 1, y1 - 1, SHADOW)
        self.frame(x0 + 1, y0 + 1, x1, y1, WHITE)
        w = text_width(label)
        self.rect(x0 + 6, y0 - 6, x0 + 10 + w, y0 + 6, FACE)
        self.text(x0 + 8, y0 - 6, label)

    def tabs(self, x0, y0, x1, y1, names, active):
        """A property sheet's tab row over a raised page; returns the page's inner rectangle."""
        self.raised(x0, y0 + 20, x1, y1)
        x = x0
        for i, name in enumerate(names):
            w = text_width(name) + 12
            top = y0 if i == active else y0 + 2
            self.rect(x, top, x + w, y0 + 21, FACE)
            self.hline(x + 2, x + w - 2, top, WHITE)
            self.vline(x, top + 2, y0 + 20, WHITE)
            self.vline(x + w, top + 2, y0 + 20, DARK)
            self.vline(x + w - 1, top + 1, y0 + 20, SHADOW)
            if i == active:
                self.hline(x + 1, x + w - 2, y0 + 20, FACE)
            self.text(x + 6, top + 4, name)
            x += w + 1
        return (x0 + 6, y0 + 28, x1 - 6, y1 - 6)

    # --- small 16x16 glyphs for menu items ---
    def glyph(self, kind, x, y):
        if kind == "folder":
            self.poly([(x + 1, y + 3), (x + 6, y + 3), (x + 7, y + 4), (x + 14, y + 4), (x + 14, y + 13),
                       (x + 1, y + 13)], "#f5cf4e", "#806010")
            self.hline(x + 2, x + 13, y + 5, "#fff2a0")
        elif kind in ("file", "txt", "img", "exe", "doc", "bat"):
            self.poly([(x + 3, y + 1), (x + 10, y + 1), (x + 13, y + 4), (x + 13, y + 14), (x + 3, y + 14)],
                      WHITE, "#404040")
            self.poly([(x + 10, y + 1), (x + 10, y + 4), (x + 13, y + 4)], LIGHT, "#404040")
            if kind in ("txt", "doc", "bat"):
                col = {"txt": "#404040", "doc": "#2050c0", "bat": "#a0a0a0"}[kind]
                for yy in (6, 8, 10, 12):
                    self.hline(x + 5, x + 11, y + yy, col)
            elif kind == "img":
                self.rect(x + 5, y + 6, x + 11, y + 12, "#70a8f0")
                self.poly([(x + 5, y + 12), (x + 8, y + 8), (x + 11, y + 12)], "#2f9040")
            elif kind == "exe":
                self.rect(x + 5, y + 6, x + 11, y + 12, WHITE)
                self.frame(x + 5, y + 6, x + 11, y + 12, "#000080")
                self.hline(x + 5, x + 11, y + 7, "#000080")
        elif kind in ("hdd", "fd", "cd", "net"):
            if kind == "fd":
                self.rect(x + 2, y + 2, x + 13, y + 13, "#303030")
                self.rect(x + 5, y + 2, x + 10, y + 6, "#c0c0c0")
                self.rect(x + 4, y + 9, x + 11, y + 13, WHITE)
            elif kind == "cd":
                self.ellipse(x + 7.5, y + 7.5, 6.5, 6.5, "#e8e8f0", "#606060")
                self.ellipse(x + 7.5, y + 7.5, 1.5, 1.5, FACE, "#606060")
            else:
                self.rect(x + 1, y + 6, x + 14, y + 12, "#b8b8b8")
                self.frame(x + 1, y + 6, x + 14, y + 12, "#404040")
                self.hline(x + 2, x + 13, y + 7, WHITE)
                self.rect(x + 3, y + 10, x + 4, y + 10, "#20d020")
                if kind == "net":
                    self.vline(x + 7, y + 13, y + 15, "#404040")
                    self.hline(x + 2, x + 13, y + 15, "#404040")
        elif kind == "star":
            self.poly([(x + 8, y + 1), (x + 10, y + 6), (x + 15, y + 6), (x + 11, y + 9), (x + 13, y + 14),
                       (x + 8, y + 11), (x + 3, y + 14), (x + 5, y + 9), (x + 1, y + 6), (x + 6, y + 6)],
                      "#ffd020", "#906000")
        elif kind == "clock":
            self.ellipse(x + 7.5, y + 7.5, 6.5, 6.5, WHITE, "#404040")
            self.vline(x + 7, y + 3, y + 7, BLACK)
            self.hline(x + 7, x + 11, y + 8, BLACK)

    @staticmethod
    def _menu_rows(items):
        rows = []
        for it in items:
            if it == "-":
                rows.append(None)
            elif isinstance(it, str):
                rows.append((None, it, ""))
            else:
                rows.append(it)
        return rows

    def menu_size(self, items, min_width=0, icons=True):
        rows = self._menu_rows(items)
        left = 22 if icons else 14
        w = max([min_width] + [left + text_width(r[1].replace("&", "")) + 26 for r in rows if r])
        h = 6 + sum(8 if r is None else ITEM_H for r in rows)
        return w, h

    def menu(self, x, y, items, min_width=0, icons=True):
        """A popup menu. items: strings, "-" for a separator, or tuples (glyph, text, flags) with
        flags made of ">" (submenu), "*" (selected), "~" (greyed) and "v" (check).
        A "&" in a text underlines the next character. Returns the menu's rectangle and the
        top of each item."""
        rows = self._menu_rows(items)
        left = 22 if icons else 14
        w, h = self.menu_size(items, min_width, icons)
        assert x >= 0 and y >= 0 and x + w <= self.w and y + h <= self.h - 22, "menu outside the picture"
        x1, y1 = x + w - 1, y + h - 1
        self.raised(x, y, x1, y1)
        tops = []
        yy = y + 3
        for r in rows:
            if r is None:
                self.hline(x + 2, x1 - 2, yy + 3, SHADOW)
                self.hline(x + 2, x1 - 2, yy + 4, WHITE)
                tops.append(yy)
                yy += 8
                continue
            glyph, label, flags = r
            fg = BLACK
            if "*" in flags:
                self.rect(x + 3, yy, x1 - 3, yy + ITEM_H - 1, NAVY)
                fg = WHITE
            if "~" in flags:
                fg = SHADOW
            if glyph:
                self.glyph(glyph, x + 4, yy + 1)
            if "v" in flags:
                self.poly([(x + 6, yy + 8), (x + 8, yy + 10), (x + 12, yy + 6), (x + 12, yy + 8),
                           (x + 8, yy + 12), (x + 6, yy + 10)], fg)
            plain = label.replace("&", "")
            self.text(x + left, yy + 3, plain, fg)
            if "&" in label:
                i = label.index("&")
                ux = x + left + (text_width(label[:i]) if i else 0)
                uw = text_width(label[i + 1])
                self.hline(ux, ux + uw - 1, yy + 15, fg)
            if ">" in flags:
                ax, ay = x1 - 12, yy + 5
                self.poly([(ax, ay), (ax + 4, ay + 4), (ax, ay + 8)], fg)
            tops.append(yy)
            yy += ITEM_H
        return (x, y, x1, y1), tops

    def pointer(self, x, y):
        """The standard arrow mouse pointer with its tip at (x, y)."""
        self.poly([(x, y), (x, y + 15), (x + 4, y + 11), (x + 7, y + 17), (x + 9, y + 16), (x + 6, y + 10),
                   (x + 11, y + 10)], WHITE, BLACK)

    def caption(self, s):
        assert text_width(s, 13) <= self.w - 16, "caption too long: " + s
        self.rect(0, self.h - 22, self.w - 1, self.h - 1, "#fffbe8")
        self.hline(0, self.w - 1, self.h - 23, "#806020")
        self.text(8, self.h - 18, s, "#402000", size=13)

    def save(self, name, quality=85):
        path = os.path.join(IMAGE_DIR, name)
        args = [CONVERT] + self.args + ["+repage", "-strip"]
        if name.endswith(".jpg"):
            args += ["-quality", str(quality), "-sampling-factor", "2x2", path]
        else:
            args += ["+dither", "-colors", "128", path]
        subprocess.run(args, check=True)
        print("wrote", os.path.relpath(path, ROOT), os.path.getsize(path), "bytes")


def taskbar(p, y):
    """A task bar from y down with the Corvane icon in its tray; returns the icon's position."""
    p.raised(-2, y, p.w + 1, y + 27)
    p.raised(2, y + 4, 52, y + 22)
    p.rect(6, y + 8, 9, y + 11, "#e03020")
    p.rect(10, y + 8, 13, y + 11, "#20a030")
    p.rect(6, y + 12, 9, y + 15, "#2040e0")
    p.rect(10, y + 12, 13, y + 15, "#f0c000")
    p.text(17, y + 7, "スタート")
    p.sunken(p.w - 72, y + 4, p.w - 4, y + 22, FACE)
    p.icon("corvane", p.w - 68, y + 5)
    p.text(p.w - 44, y + 7, "12:34")
    return (p.w - 68, y + 5)


def explorer(p, x0, y0, x1, y1, title, entries, active=False, path=None, selected=None):
    """An Explorer window with large icons; returns the client rectangle."""
    cx0, cy0, cx1, cy1 = p.window(x0, y0, x1, y1, title, active=active)
    p.text(cx0 + 4, cy0 + 2, "ファイル(F)  編集(E)  表示(V)  ヘルプ(H)")
    top = cy0 + 18
    if path:
        p.text(cx0 + 4, top + 2, "アドレス")
        p.sunken(cx0 + 50, top, cx1, top + 17)
        p.glyph("folder", cx0 + 52, top + 1)
        p.text(cx0 + 70, top + 3, path, font=FONT)
        top += 20
    p.sunken(cx0, top, cx1, cy1)
    x, y = cx0 + 8, top + 8
    for glyph, name in entries:
        if glyph == "folder":
            big_folder(p, x + 10, y)
        else:
            p.glyph(glyph, x + 16, y + 6)
        tx = x + 24 - text_width(name, 10) // 2
        if name == selected:
            p.rect(tx - 2, y + 29, tx + text_width(name, 10) + 1, y + 41, NAVY)
        p.text(tx, y + 30, name, WHITE if name == selected else BLACK, size=10)
        x += 64
        if x + 56 > cx1:
            x, y = cx0 + 8, y + 48
    return (cx0, top, cx1, cy1)


def big_folder(p, x, y):
    p.poly([(x, y + 5), (x + 10, y + 5), (x + 13, y + 2), (x + 26, y + 2), (x + 28, y + 5), (x + 28, y + 24),
            (x, y + 24)], "#e2ac2c", "#705010")
    p.poly([(x, y + 10), (x + 28, y + 10), (x + 28, y + 24), (x, y + 24)], "#f8d35a", "#705010")
    p.hline(x + 1, x + 27, y + 11, "#fff0a8")


def img_cvnmain():
    p = Pic(400, 200)
    (a, b, c, d), t1 = p.menu(6, 8, [
        ("folder", "My Documents", ">"), ("folder", "Program Files", ">*"), ("folder", "Windows", ">"),
        "-", ("bat", "autoexec.bat", ""), ("bat", "config.sys", ""), ("txt", "readme.txt", "")])
    (a2, b2, c2, d2), t2 = p.menu(c - 3, t1[1] - 3, [
        ("folder", "Accessories", ">"), ("folder", "Plus!", ">"), ("folder", "Velden", ">*"),
        ("folder", "Web Publish", ">")])
    p.menu(c2 - 3, t2[2] - 3, [("folder", "Corvane", ">"), ("folder", "Tools", ">"), "-",
                               ("exe", "CVNMain.exe", "*"), ("doc", "ReadMe.htm", "")])
    p.caption("ドライブやフォルダの中身がカスケードメニューで開きます")
    p.save("CVNMain.gif")


def img_context():
    p = Pic(320, 200)
    explorer(p, 4, 4, 300, 176, "(C:)", [("folder", "My Doc"), ("folder", "Windows"),
                                          ("folder", "Program"), ("txt", "readme")], active=True,
             selected="Windows")
    _, tops = p.menu(124, 18, ["開く(&O)", "エクスプローラ(&X)", ("folder", "Corvane(&A)", "*"), "-",
                               ("", "送る(&N)", ">"), "-", "コピー(&C)", "削除(&D)", "-", "プロパティ(&R)"])
    p.pointer(168, tops[2] + 10)
    p.caption("フォルダを右クリック →「Corvane(A)」")
    p.save("context.gif")


def img_drive():
    p = Pic(320, 200)
    tx, ty = taskbar(p, 150)
    drives = [("fd", "3.5 インチ FD (A:)", ">"), ("hdd", "ローカル ディスク (C:)", ">*"),
              ("hdd", "ローカル ディスク (D:)", ">"), ("cd", "CD-ROM (E:)", ">"),
              ("net", "ネットワーク ドライブ (F:)", ">")]
    (a, b, c, d), tops = p.menu(p.w - 4 - p.menu_size(drives)[0], 40, drives)
    sub = [("folder", "My Documents", ">"), ("folder", "Program Files", ">"), ("folder", "Windows", ">"),
           "-", ("bat", "autoexec.bat", "")]
    p.menu(a + 3 - p.menu_size(sub)[0], tops[1] - 3, sub)
    p.pointer(tx + 8, ty + 8)
    p.caption("ドライブメニュー (タスクトレイのアイコンから)")
    p.save("drive.gif")


def img_fileview():
    p = Pic(320, 200)
    (a, b, c, d), tops = p.menu(8, 8, [("folder", "My Documents", ">*"), ("folder", "Program Files", ">"),
                                       ("folder", "Windows", ">")])
    p.menu(c - 3, tops[0] - 3, [("folder", "写真", ">"), ("folder", "手紙", ">"), "-",
                                ("txt", "memo.txt", ""), ("doc", "報告書.doc", "*"), ("img", "sunset.bmp", ""),
                                ("exe", "tool.exe", ""), ("file", "data.dat", "")])
    p.caption("メニューにはフォルダに続いてファイルも表示できます")
    p.save("fileview.gif")


def img_fop1():
    p = Pic(320, 200)
    (a, b, c, d), tops = p.menu(6, 8, [("folder", "写真", ">"), ("folder", "手紙", ">"), "-",
                                       ("txt", "memo.txt", ""), ("doc", "報告書.doc", "*"),
                                       ("img", "sunset.bmp", "")])
    (a2, b2, c2, d2), t2 = p.menu(c - 30, 8, [
        "開く(&O)", "アプリケーションから開く(&H)...", "-", "コピー(&C)", "切り取り(&T)", "削除(&D)",
        "名前の変更(&M)", "-", "プロパティ(&R)"], icons=False)
    p.pointer(c - 34, tops[4] + 8)
    p.caption("メニューの項目を右クリックするとファイル操作メニュー")
    p.save("fop1.gif")


def img_fop2():
    p = Pic(320, 200)
    (a, b, c, d), tops = p.menu(6, 8, [
        "開く(&O)", "-", ("", "コピー先(&Y)", ">*"), ("", "移動先(&V)", ">"), "-", "削除(&D)",
        "名前の変更(&M)", "-", "プロパティ(&R)"], icons=False)
    p.menu(c - 3, tops[2] - 3, [("clock", "最近開いたフォルダ", ">"), ("star", "お気に入りフォルダ", ">"), "-",
                                ("folder", "C:\\My Documents", ""), ("folder", "D:\\作業\\2001年", "*"),
                                ("fd", "3.5 インチ FD (A:)", "")])
    p.caption("コピー先・移動先のフォルダもメニューから選べます")
    p.save("fop2.gif")


def img_mouse(name, side):
    """A mouse seen from above, with the left or the right button in red."""
    import math
    p = Pic(72, 100, WHITE)
    cx, cy, a, b, split = 36, 44, 24, 36, 36

    def edge(t):  # a superellipse: squarer than an ellipse, like a mouse body
        c, s_ = math.cos(t), math.sin(t)
        return (cx + a * math.copysign(abs(c) ** 0.7, c), cy + b * math.copysign(abs(s_) ** 0.7, s_))

    outline = [edge(2 * math.pi * i / 96) for i in range(96)]
    p.poly(outline, "#e6e6e6", "#404040")
    button = [(cx, cy - b)] + [pt for pt in (edge(-math.pi / 2 - math.pi * i / 96) for i in range(1, 48))
                               if pt[1] <= split] + [(cx - a, split), (cx, split)]
    if side == "right":
        button = [(2 * cx - x, y) for x, y in button]
    p.poly(button, "#e04848", "#404040")
    p.draw("none", "line %d,%d %d,%d" % (cx, cy - b, cx, split), "#404040")
    p.draw("none", "line %d,%d %d,%d" % (cx - a, split, cx + a, split), "#404040")
    p.rect(cx - 2, split - 24, cx + 2, split - 12, "#909090")  # wheel
    label = "左クリック" if side == "left" else "右クリック"
    p.text((72 - text_width(label)) // 2, 84, label, "#402000")
    p.save(name)


def img_open():
    p = Pic(320, 240)
    explorer(p, 70, 96, 316, 214, "写真", [("img", "sunset"), ("img", "beach"), ("img", "family")],
             active=True, path="C:\\My Documents\\写真")
    (a, b, c, d), tops = p.menu(6, 8, [("folder", "My Documents", ">*"), ("folder", "Program Files", ">"),
                                       ("folder", "Windows", ">")])
    (a2, b2, c2, d2), t2 = p.menu(c - 3, tops[0] - 3, [("folder", "写真", ">*"), ("folder", "手紙", ">"), "-",
                                                     ("txt", "memo.txt", "")])
    p.pointer(c2 - 30, t2[0] + 9)
    p.caption("フォルダの項目をクリックするとそのフォルダが開きます")
    p.save("open.gif")


def img_preview1():
    p = Pic(320, 200)
    (a, b, c, d), tops = p.menu(6, 8, [("folder", "旅行", ">"), "-", ("img", "beach.jpg", ""),
                                       ("img", "family.bmp", ""), ("img", "sunset.jpg", "*"),
                                       ("img", "yama.gif", "")])
    x0, y0 = c + 4, tops[4] - 20
    p.raised(x0, y0, x0 + 150, y0 + 126)
    sky = os.path.join(p.tmpdir, "sky.png")
    subprocess.run([CONVERT, "-size", "140x100", "gradient:#f0a040-#6050c0", "-flip", sky], check=True)
    p.image(sky, x0 + 5, y0 + 5)
    p.ellipse(x0 + 75, y0 + 68, 14, 14, "#ffe070")
    p.poly([(x0 + 5, y0 + 80), (x0 + 40, y0 + 50), (x0 + 70, y0 + 75), (x0 + 100, y0 + 55),
            (x0 + 144, y0 + 85), (x0 + 144, y0 + 104), (x0 + 5, y0 + 104)], "#303060")
    p.rect(x0 + 5, y0 + 90, x0 + 144, y0 + 104, "#204080")
    p.text(x0 + 6, y0 + 109, "sunset.jpg  640x480", size=11)
    p.caption("画像ファイルのプレビュー")
    p.save("preview1.jpg")


def img_preview2():
    p = Pic(320, 200)
    (a, b, c, d), tops = p.menu(6, 8, [("folder", "手紙", ">"), "-", ("txt", "memo.txt", "*"),
                                       ("doc", "報告書.doc", ""), ("txt", "todo.txt", "")])
    x0, y0 = c + 4, tops[2] - 10
    p.raised(x0, y0, x0 + 170, y0 + 124)
    p.rect(x0 + 4, y0 + 4, x0 + 166, y0 + 120, WHITE)
    for i, s in enumerate(["買い物メモ", "・牛乳 2本", "・食パン", "・電池 (単3)", "", "月曜までに",
                           "報告書を出すこと。", "会議は10時から"]):
        p.text(x0 + 8, y0 + 6 + 14 * i, s, size=11, font=FONT_MONO)
    p.caption("テキストファイルのプレビュー")
    p.save("preview2.jpg")


# Pictures of the menu program, which this project only stands in for: drawn.
IMAGES = [img_cvnmain, img_context, img_drive, img_fileview, img_fop1, img_fop2,
          lambda: img_mouse("left.gif", "left"), img_open, img_preview1, img_preview2,
          lambda: img_mouse("right.gif", "right")]

# Pictures of the setup program's own windows: made from the screenshots of `make screens`.
SCREENS_DIR = os.path.join(ROOT, "build", "screens")
SCREENSHOTS = [
    ("install-new.png", "install.gif"),             # the install window, new installation
    ("install-useradd.png", "otherusr.gif"),        # the same window for another user of the PC
    ("editor-history.png", "edit.gif"),             # the history and favourites editor
    ("settings-07-favorites.png", "fav.gif"),       # the favourites page
    ("settings-13-other.png", "other.gif"),         # the Other page with the report button
    ("box-uninstall.png", "uninst.gif"),            # the uninstall's first question
]


def make_screens():
    missing = [png for png, _ in SCREENSHOTS if not os.path.exists(os.path.join(SCREENS_DIR, png))]
    if missing:
        raise SystemExit("run `make screens` first; missing in build/screens: " + " ".join(missing))
    for png, gif in SCREENSHOTS:
        subprocess.run([CONVERT, os.path.join(SCREENS_DIR, png), "+dither", "-colors", "128",
                        os.path.join(IMAGE_DIR, gif)], check=True)
        print("wrote", os.path.join("package", "image", gif), "from", png)


def make_images():
    os.makedirs(IMAGE_DIR, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="cvn-content-") as tmp:
        _tmp["dir"] = tmp
        for fn in IMAGES:
            fn()


# ----------------------------------------------------------------------------------------------
# ReadMe.htm: kept here as UTF-8, written as code page 932 with CR LF line ends
# ----------------------------------------------------------------------------------------------

README_HTML = """<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">
<html lang="ja">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=Shift_JIS">
<title>Corvane 1.91 ReadMe</title>
<style type="text/css">
<!--
body { background-color: #ffffff; color: #000000; line-height: 150%; }
h1 { background-color: #000080; color: #ffffff; padding: 4px; }
h2 { border-bottom: 2px solid #000080; color: #000080; margin-top: 2em; }
h3 { color: #000080; }
code, kbd { color: #800000; }
table.list { border-collapse: collapse; }
table.list th, table.list td { border: 1px solid #808080; padding: 3px 6px; vertical-align: top; }
table.list th { background-color: #e0e0f0; text-align: left; }
p.fig { margin-left: 2em; }
.note { color: #800000; }
-->
</style>
</head>
<body>

<h1>Corvane 1.91</h1>

<p>Velden<br>
このファイルは Corvane の説明書 (ReadMe) です。インストールの前にひととおりお読みください。</p>

<h3>目次</h3>
<ol>
<li><a href="#about">Corvane とは</a></li>
<li><a href="#system">動作環境</a></li>
<li><a href="#files">ファイル構成</a></li>
<li><a href="#install">インストール</a></li>
<li><a href="#use">使い方</a></li>
<li><a href="#starttype">メニューの起動方法</a></li>
<li><a href="#setting">設定</a></li>
<li><a href="#edit">履歴とお気に入りの編集</a></li>
<li><a href="#otheruser">共用 PC で使うとき</a></li>
<li><a href="#uninstall">アンインストール</a></li>
<li><a href="#version">バージョン情報</a></li>
<li><a href="#support">サポートについて</a></li>
<li><a href="#command">CVNSetup.exe のコマンドライン一覧</a></li>
<li><a href="#notice">ご注意</a></li>
</ol>

<h2><a name="about">1. Corvane とは</a></h2>

<p>Corvane は、ドライブやフォルダの中身をカスケードメニュー (階層メニュー) で開く Windows のシェル拡張ソフトです。
エクスプローラでドライブやフォルダを開くかわりに、中のフォルダをメニューでたどって目的のフォルダやファイルにすばやく行き着けます。</p>

<p class="fig"><img src="image/CVNMain.gif" width="400" height="200" alt="カスケードメニューでフォルダを開いたところ"></p>

<p>主な機能:</p>
<ul>
<li>ドライブ・フォルダの中身をカスケードメニューで表示 (フォルダに続けてファイルも表示できます)</li>
<li>タスクトレイのアイコンからのドライブメニュー</li>
<li>最近開いたフォルダ (履歴) とお気に入りフォルダ</li>
<li>メニューの中からのファイル操作 (コピー・移動・削除・名前の変更など)</li>
<li>画像ファイル・テキストファイルのプレビュー (Susie Plug-in にも対応)</li>
</ul>

<h2><a name="system">2. 動作環境</a></h2>

<ul>
<li>Windows 95 / 98 / Me</li>
<li>Windows NT 4.0 / 2000</li>
</ul>
<p>Windows NT 4.0 では、インストールとアンインストールは HKEY_LOCAL_MACHINE に書き込める (Administrators グループの) ユーザーで行ってください。Windows 2000 では、インストールしたユーザーだけに登録されます。</p>

<h2><a name="files">3. ファイル構成</a></h2>

<table class="list" summary="ファイル構成">
<tr><th>ファイル</th><th>内容</th></tr>
<tr><td>CVNSetup.exe</td><td>インストール・アンインストール・設定のプログラム</td></tr>
<tr><td>CVNTray.exe</td><td>タスクトレイに常駐するプログラム (ドライブメニューなど)</td></tr>
<tr><td>CVNMain.exe</td><td>カスケードメニューを表示するプログラム</td></tr>
<tr><td>CVNList.dll</td><td>エクスプローラに組み込まれるシェル拡張 (右クリックメニューなど)</td></tr>
<tr><td>ReadMe.htm</td><td>この説明書</td></tr>
<tr><td>image\\</td><td>この説明書の画像</td></tr>
</table>

<h2><a name="install">4. インストール</a></h2>

<ol>
<li>配布ファイルを、ハードディスク上の適当なフォルダ (例: <code>C:\\temp\\cvn</code>) に展開します。
<span class="note">ドライブのルート (<code>A:\\</code> や <code>C:\\</code> など) には展開しないでください。ルートからはインストールできません。</span></li>
<li>ほかのアプリケーションをできるだけ終了しておきます。</li>
<li>展開したフォルダの <b>CVNSetup.exe</b> を、引数なしで実行します (エクスプローラでダブルクリック)。</li>
<li>「Corvane のインストール」画面が開きます。「新規インストール」(はじめてのとき) か「Ver.1.90 の上書きインストール」(前のバージョンが入っているとき) と表示されます。
「インストールディレクトリ」(はじめは <code>C:\Program Files\Corvane</code>) を確かめ、変えるときは直接書き換えるか「参照」で選びます (選んだフォルダの下に Corvane フォルダが作られます)。</li>
<li>「オプション（後から作成可）」の「デスクトップに My Documents のショートカット作成」と「デスクトップに Drive List のショートカット作成」で、デスクトップに作るショートカットを選びます。あとから設定の「ショートカット作成」ページでも作れます。</li>
<li>右下の大きな「インストール」ボタンを押します。やめるときは「ｷｬﾝｾﾙ」を押します。</li>
</ol>

<p class="fig"><img src="image/install.gif" width="494" height="331" alt="「Corvane のインストール」画面"></p>

<p>進行状況の画面が出てファイルのコピーと登録が行われます。はじめてのインストールでは「ドライブ・フォルダの（ダブル）クリックでメニュー起動にしました。」と知らせるメッセージが出ます。
「インストールが完了しました」と表示されたら終わりです。タスクトレイに Corvane のアイコンが出ます。</p>

<ul>
<li>インストール先のファイルが使用中で置き換えられないときは、Windows の次回起動時に置き換えられます。
その場合はメッセージに従って Windows を再起動してください。再起動するまでは古いファイルが使われます。</li>
<li>インストールが終わったら、展開したフォルダは削除してかまいません。</li>
</ul>

<h2><a name="use">5. 使い方</a></h2>

<h3>フォルダからメニューを開く</h3>
<p>インストール直後は、エクスプローラやデスクトップでドライブ・フォルダを (ダブル) クリックすると、そのドライブ・フォルダの中身がカスケードメニューで開きます。
右クリックメニューの「<b>Corvane(A)</b>」からも開けます (開き方は<a href="#starttype">起動方法</a>で変えられます)。</p>

<p class="fig"><img src="image/context.gif" width="320" height="200" alt="右クリックメニューの「Corvane(A)」"></p>

<h3>ドライブメニュー</h3>
<p>CVNTray.exe が常駐していると、タスクトレイに Corvane のアイコンが表示されます。アイコンをクリックすると、ドライブの一覧がメニューで表示され、そこから各ドライブの中身をたどれます。</p>

<p class="fig"><img src="image/drive.gif" width="320" height="200" alt="ドライブメニュー"></p>

<h3>左クリックと右クリック</h3>
<table summary="左クリックと右クリック">
<tr>
<td><img src="image/left.gif" width="72" height="100" alt="左クリック"></td>
<td>メニューの項目を<b>左クリック</b>すると、その項目を開きます。フォルダならそのフォルダを開き、ファイルなら関連付けられたアプリケーションで開きます。</td>
</tr>
<tr>
<td><img src="image/right.gif" width="72" height="100" alt="右クリック"></td>
<td>メニューの項目を<b>右クリック</b>すると、その項目に対する<a href="#fileop">ファイル操作メニュー</a>が表示されます。</td>
</tr>
</table>

<h3>フォルダを開く</h3>
<p>メニューの中のフォルダの項目をクリックすると、そのフォルダがエクスプローラ (または設定したファイラ) で開きます。
サブメニューをたどるだけなら、項目の上にマウスを置くか、右矢印キーを押します。</p>

<p class="fig"><img src="image/open.gif" width="320" height="240" alt="メニューからフォルダを開いたところ"></p>

<h3>ファイルの表示</h3>
<p>メニューには、フォルダに続けてそのフォルダの中のファイルも表示できます。表示するかどうかや、表示するファイルの種類は、設定の「ファイル表示」ページで選べます。</p>

<p class="fig"><img src="image/fileview.gif" width="320" height="200" alt="メニューにファイルを表示したところ"></p>

<h3><a name="fileop">ファイル操作メニュー</a></h3>
<p>メニューの項目を右クリックすると、ファイル操作メニューが表示されます。メニューを閉じずに、ファイルを開く・コピー・切り取り・削除・名前の変更などができます。</p>

<p class="fig"><img src="image/fop1.gif" width="320" height="200" alt="ファイル操作メニュー"></p>

<p>コピー先・移動先は、最近開いたフォルダやお気に入りフォルダのメニューから選べます。ファイル操作メニューに出す項目は、設定の「ファイル操作メニュー」ページで選べます。</p>

<p class="fig"><img src="image/fop2.gif" width="320" height="200" alt="コピー先のフォルダを選ぶメニュー"></p>

<h3>最近開いたフォルダとお気に入りフォルダ</h3>
<p>Corvane で開いたフォルダは「最近開いたフォルダ」に記録されます。よく使うフォルダは「お気に入りフォルダ」に登録しておけば、いつでもメニューから開けます。
登録と並べ替えは<a href="#edit">履歴とお気に入りの編集</a>画面で行います。</p>

<h3>プレビュー</h3>
<p>メニューで画像ファイルやテキストファイルを選ぶと、その中身をプレビューで確かめられます。
Windows が扱えない形式の画像も、Susie Plug-in を用意すればプレビューできます。</p>

<table summary="プレビュー">
<tr>
<td><img src="image/preview1.jpg" width="320" height="200" alt="画像ファイルのプレビュー"></td>
<td><img src="image/preview2.jpg" width="320" height="200" alt="テキストファイルのプレビュー"></td>
</tr>
</table>

<h2><a name="starttype">6. メニューの起動方法</a></h2>

<p>エクスプローラからどのように Corvane のメニューを開くかを、次の 3 種類から選べます。設定の「ドライブ・フォルダからのメニュー起動」ページのいちばん上の欄で選ぶほか、コマンドラインでも切り替えられます。</p>

<table class="list" summary="起動方法">
<tr><th>コマンドライン</th><th>ページでの表示</th><th>起動方法</th></tr>
<tr><td><kbd>CVNSetup.exe starttype0</kbd></td><td>CVNMain.exe の直接起動のみ</td><td>直接起動のみ。エクスプローラのメニューには何も加えません。ショートカットやタスクトレイのアイコンからだけ Corvane を使います。</td></tr>
<tr><td><kbd>CVNSetup.exe starttype1</kbd></td><td>右クリック後[Corvane(A)]選択でメニュー起動</td><td>ドライブ・フォルダの右クリックメニューに「Corvane(A)」を加えます。</td></tr>
<tr><td><kbd>CVNSetup.exe starttype2</kbd></td><td>(ダブル)クリックでメニュー起動</td><td>ドライブ・フォルダを開く操作 (ダブルクリック、またはシングルクリックの設定ならクリック) で、エクスプローラのかわりに Corvane のメニューを開きます (インストール直後の設定)。</td></tr>
</table>

<p>(ダブル)クリックでメニュー起動のときは、同じページで、最下位のフォルダ・他のパソコンのフォルダ・キーを押しながらのクリックのときに通常の Windows の「開く(O)」を動作させるように決められます。</p>

<h2><a name="setting">7. 設定</a></h2>

<p><kbd>CVNSetup.exe set</kbd> を実行すると、「Corvane の設定」画面が開きます。設定はページ (タブ) ごとに分かれています。
「OK」で設定を書き込み (「設定の書き込みが終了しました」と表示されます)、「ｷｬﾝｾﾙ」で変更を捨てて閉じます。「インストール時の設定」を押すと全ページがインストール直後の設定に戻ります (「OK」を押すまでは書き込まれません)。</p>

<table class="list" summary="設定のページ">
<tr><th>ページ</th><th>設定する内容</th></tr>
<tr><td>ドライブ・フォルダからのメニュー起動</td><td>エクスプローラからメニューを開く方法 (<a href="#starttype">起動方法</a>)</td></tr>
<tr><td>メニュー表示</td><td>メニューに表示するフォルダ・ファイルの範囲、表示位置、フォルダのアイコン、表示順序</td></tr>
<tr><td>ドライブメニュー</td><td>ドライブメニューに表示するドライブとその順序</td></tr>
<tr><td>ファイル表示</td><td>メニューに表示するファイルの数の上限、ファイルメニューの位置と表示のしかた</td></tr>
<tr><td>ファイル操作メニュー</td><td>右クリックで出すファイル操作メニューのツリー表示・アニメーション、名前の変更やコピー・移動のあとの動作</td></tr>
<tr><td>最近開いたフォルダ</td><td>履歴のソート順序、履歴の削除、存在しないフォルダの履歴からの削除 (残す履歴の数は画面の大きさから自動で決まります)</td></tr>
<tr><td>お気に入りフォルダ</td><td>「履歴とお気に入りのフォルダ編集」ボタン、お気に入りと履歴のメニュー起動方法の交換、フォルダ名での表示</td></tr>
<tr><td>ファイラ等起動</td><td>キーを押しながらフォルダを (ダブル) クリックしたときに起動するファイラ (通常のフォルダ、ツリー付きエクスプローラ、起動コマンド)</td></tr>
<tr><td>Ctrl+Key</td><td>メニューで Ctrl キーとの組み合わせ (Ctrl+A など) を押したときの機能の割り当て</td></tr>
<tr><td>プレビュー</td><td>テキストとしてプレビューする拡張子と、画像を表示する最大の大きさ</td></tr>
<tr><td>Susie Plug-in</td><td>プレビューに使う Susie Plug-in のディレクトリと、見つかった Plug-in の情報・設定</td></tr>
<tr><td>ショートカット作成</td><td>デスクトップの My Documents・Drive List とスタートアップの CVNTray のショートカットを作り直す</td></tr>
<tr><td>その他</td><td>そのほかの設定と、サポート用の「使用環境のテキスト化」(CVNEnv.txt の出力)</td></tr>
<tr><td>特別</td><td>マルチユーザ使用で他の人にメニューを出さない設定と、Windows の終了確認時に CVNTray を終了させる設定</td></tr>
</table>

<p>「お気に入りフォルダ」ページです。「履歴とお気に入りのフォルダ編集」ボタンで<a href="#edit">編集画面</a>が開きます。「メニュー起動方法を交換する」をチェックすると、お気に入りフォルダと最近開いたフォルダのメニューを出すクリックが入れ替わります。</p>

<p class="fig"><img src="image/fav.gif" width="381" height="404" alt="設定画面の「お気に入りフォルダ」ページ"></p>

<p>「その他」ページです。「使用環境のテキスト化」ボタンで、<a href="#support">サポート</a>を受けるときに必要な CVNEnv.txt をデスクトップに作ります。</p>

<p class="fig"><img src="image/other.gif" width="381" height="404" alt="設定画面の「その他」ページ"></p>

<h2><a name="edit">8. 履歴とお気に入りの編集</a></h2>

<p><kbd>CVNSetup.exe edit</kbd> を実行するか、設定の「最近開いたフォルダ」ページの「履歴とお気に入りフォルダ編集」ボタン、「お気に入りフォルダ」ページの「履歴とお気に入りのフォルダ編集」ボタンを押すと、「最近開いたフォルダとお気に入りフォルダの編集」画面が開きます。</p>

<p class="fig"><img src="image/edit.gif" width="468" height="412" alt="「最近開いたフォルダとお気に入りフォルダの編集」画面"></p>

<ul>
<li>上の「最近開いたフォルダ」で項目を選び、手の形のボタンを押すと、その項目が下の「お気に入りフォルダ」に加わります。「全体表示」で選んだ項目を省略せずに表示し、「履歴からの削除」で履歴から削除します。</li>
<li>下の「お気に入りフォルダ」では、右の上下の矢印ボタンで選んだ項目を並べ替え、「追加」でフォルダを選んで加え、「削除」で削除し、「区切り線の追加」で選んだ項目の上に区切り線を入れます。</li>
<li>「ok」で両方のリストを保存して閉じます。「ｷｬﾝｾﾙ」で閉じると何も変わりません。</li>
</ul>

<p><kbd>CVNSetup.exe notexist</kbd> を実行すると、「最近開いたフォルダ」から、もう存在しないフォルダをまとめて取り除きます。</p>

<h2><a name="otheruser">9. 共用 PC で使うとき</a></h2>

<p>Corvane の設定、最近開いたフォルダ・お気に入りフォルダ、ショートカットは、Windows のユーザーごとに別々です。
1 台の PC を複数のユーザーで使う場合、Corvane をインストールしたあとで、ほかのユーザーもそれぞれ自分でログオンして展開したフォルダの CVNSetup.exe を実行してください。
インストール画面に「ユーザ追加インストール」と表示され、インストールディレクトリはすでにインストールされている場所のまま変えられません。
「インストール」を押すと、そのユーザーの設定・リスト・ショートカットが作られます (ファイルはコピーしません)。</p>

<p class="fig"><img src="image/otherusr.gif" width="494" height="331" alt="「ユーザ追加インストール」のインストール画面"></p>

<p>複数のユーザーで使うときにほかの人に Corvane のメニューを出さないようにするには、設定の「特別」ページの「マルチユーザ使用で他の人にメニューを出さない」をチェックします。</p>

<h2><a name="uninstall">10. アンインストール</a></h2>

<p>コントロール パネルの「アプリケーションの追加と削除」で「<b>Corvane Ver.1.91 アンインストール</b>」を選び、「追加と削除」を押します。
または <kbd>CVNSetup.exe uninstall</kbd> を実行します。</p>

<p>はじめに「他のユーザでまだインストールしていますか」と聞かれます。</p>

<p class="fig"><img src="image/uninst.gif" width="478" height="107" alt="「他のユーザでまだインストールしていますか」の確認"></p>

<ul>
<li>「いいえ」: このパソコンから Corvane を取り除きます (エクスプローラへの登録、ファイル、アプリケーションの追加と削除の項目、このユーザーの設定)。</li>
<li>「はい」: ほかのユーザーのために Corvane を残し、このユーザーの設定・リスト・ショートカットだけを取り除きます。</li>
<li>「キャンセル」: 何もしません。</li>
</ul>

<p>続いて、履歴・お気に入りのファイルとデスクトップのショートカットを削除していいか、1 つずつ聞かれます。</p>

<ul>
<li>使用中で削除できなかったファイルは、Windows の次回起動時に削除されます。そのときは「アンインストール完了のためには再起動が必要です。」と聞かれるので、再起動してください。</li>
<li>インストールディレクトリと、その中の for Susie Plugin フォルダは残ります。Susie Plug-in を入れていなければ削除してかまいません。</li>
<li><kbd>CVNSetup.exe alluninstall</kbd> を実行すると、Corvane に限らず、このパソコンにある Velden の製品のファイルと設定をすべて削除します。
<span class="note">ほかの Velden 製品も使っている場合は、それらも使えなくなりますのでご注意ください。</span></li>
</ul>

<h2><a name="version">11. バージョン情報</a></h2>

<p><kbd>CVNSetup.exe about</kbd> を実行すると、「Corvane のバージョン情報」画面が開きます。お問い合わせの際は、ここに表示されるバージョンをお知らせください。</p>

<h2><a name="support">12. サポートについて</a></h2>

<p>設定画面の「その他」ページの「使用環境のテキスト化」ボタンを押すと、デスクトップに <b>CVNEnv.txt</b> というテキストファイルが作られます。
このファイルには、Windows のバージョン、Corvane のバージョンとインストール先、Corvane の設定など、お使いの環境の情報が書かれています。</p>

<p>Corvane の動作についてご質問・不具合のご報告をいただくときは、症状とあわせてこの CVNEnv.txt を添えてお送りください。
原因を調べるのに役立ちます。送る前に内容をメモ帳などで確かめ、公開したくない情報 (フォルダ名など) があれば消してかまいません。</p>

<h2><a name="command">13. CVNSetup.exe のコマンドライン一覧</a></h2>

<p>引数は半角小文字で、1 つだけ指定します。</p>

<table class="list" summary="コマンドライン">
<tr><th>コマンドライン</th><th>動作</th></tr>
<tr><td><kbd>CVNSetup.exe</kbd></td><td>インストール (展開したフォルダで実行)</td></tr>
<tr><td><kbd>CVNSetup.exe uninstall</kbd></td><td>Corvane のアンインストール</td></tr>
<tr><td><kbd>CVNSetup.exe alluninstall</kbd></td><td>Velden の製品すべてのアンインストール</td></tr>
<tr><td><kbd>CVNSetup.exe set</kbd></td><td>設定画面を開く</td></tr>
<tr><td><kbd>CVNSetup.exe starttype0</kbd></td><td>起動方法を「直接起動のみ」にする</td></tr>
<tr><td><kbd>CVNSetup.exe starttype1</kbd></td><td>起動方法を「右クリックメニューの Corvane(A)」にする</td></tr>
<tr><td><kbd>CVNSetup.exe starttype2</kbd></td><td>起動方法を「(ダブル)クリック」にする</td></tr>
<tr><td><kbd>CVNSetup.exe edit</kbd></td><td>履歴とお気に入りの編集画面を開く</td></tr>
<tr><td><kbd>CVNSetup.exe notexist</kbd></td><td>存在しないフォルダを履歴から取り除く</td></tr>
<tr><td><kbd>CVNSetup.exe about</kbd></td><td>バージョン情報を表示する</td></tr>
</table>

<h2><a name="notice">14. ご注意</a></h2>

<ul>
<li>Corvane の著作権は Velden にあります。</li>
<li>このソフトウェアを使用したことによって生じたいかなる損害についても、Velden は責任を負いません。ご自身の責任でお使いください。</li>
<li>Windows は米国 Microsoft Corporation の米国およびその他の国における登録商標です。そのほか記載の会社名・製品名は各社の商標または登録商標です。</li>
</ul>

<hr>
<p>Corvane 1.91 / Velden</p>

</body>
</html>
"""


def make_readme():
    data = README_HTML.replace("\r\n", "\n").replace("\n", "\r\n").encode("cp932")
    if data.decode("cp932") != README_HTML.replace("\n", "\r\n"):
        raise SystemExit("ReadMe does not survive code page 932")
    with open(README, "wb") as f:
        f.write(data)
    print("wrote", os.path.relpath(README, ROOT), len(data), "bytes")


def check():
    """Checks the committed content: every picture valid and shown by the read-me with its real
    size, the read-me decodable as code page 932 with CR LF line ends, the icons readable."""
    import re
    ok = True
    raw = open(README, "rb").read()
    html = raw.decode("cp932")
    if b"\n" in raw.replace(b"\r\n", b""):
        print("ReadMe.htm: a line end is not CR LF")
        ok = False
    shown = dict((m.group(1), (int(m.group(2)), int(m.group(3)))) for m in re.finditer(
        r'<img src="image/([^"]+)" width="(\d+)" height="(\d+)" alt="[^"]+">', html))
    names = sorted(os.listdir(IMAGE_DIR))
    for name in names:
        out = subprocess.run(["identify", "-format", "%m %w %h\n", os.path.join(IMAGE_DIR, name)],
                             capture_output=True, text=True)
        fmt, w, h = out.stdout.split()[:3] if out.returncode == 0 else ("?", 0, 0)
        want = "JPEG" if name.endswith(".jpg") else "GIF"
        size = os.path.getsize(os.path.join(IMAGE_DIR, name))
        state = "ok"
        if fmt != want:
            state = "not a %s" % want
        elif name not in shown:
            state = "not in ReadMe.htm"
        elif shown[name] != (int(w), int(h)):
            state = "ReadMe.htm says %dx%d" % shown[name]
        elif size > 30000:
            state = "too big"
        print("%-13s %s %sx%s %6d bytes  %s" % (name, fmt, w, h, size, state))
        ok = ok and state == "ok"
    for name in set(shown) - set(names):
        print("ReadMe.htm shows a missing picture:", name)
        ok = False
    for name, _ in ICONS:
        out = subprocess.run(["identify", "-format", "%wx%h ", os.path.join(ICON_DIR, name)],
                             capture_output=True, text=True)
        sizes = out.stdout.split()
        good = out.returncode == 0 and "16x16" in sizes and "32x32" in sizes
        print("%-13s %s  %s" % (name, " ".join(sizes), "ok" if good else "BAD"))
        ok = ok and good
    print("all good" if ok else "PROBLEMS FOUND")
    return ok


def main():
    what = sys.argv[1:] or ["icons", "images", "screens", "readme", "check"]
    if "icons" in what:
        make_icons()
    if "images" in what:
        make_images()
    if "screens" in what:
        make_screens()
    if "readme" in what:
        make_readme()
    if "check" in what and not check():
        sys.exit(1)


if __name__ == "__main__":
    main()
