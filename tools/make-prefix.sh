#!/usr/bin/env bash
# Builds, once per build folder, the template Wine prefix that every test group and `make run` copy:
# 32-bit, its own HOME, real Desktop and Documents folders, the Japanese font replacements, and no
# window-manager stall when windows are hidden.
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"
tpl=$CVN_WINE/template
stamp="template 4: shell keys of drives and folders, the user's classes, title-bar fonts"   # change it whenever the recipe changes
# The tests of extra drives copy a template made from this one.
drives() { bash "$(dirname "$0")/make-drives-prefix.sh"; }
[ "$(cat "$tpl/.ready" 2>/dev/null)" = "$stamp" ] && { drives; exit 0; }
echo "prefix: creating the template Wine prefix"
rm -rf "$tpl"
mkdir -p "$tpl/home"
export WINEPREFIX=$tpl/pfx HOME=$tpl/home DISPLAY=$("$(dirname "$0")/xvfb.sh")
wine wineboot -i >/dev/null 2>&1
# wineboot links the user's shell folders to $HOME, which would make them one folder and tie the copies
# to the template's HOME; make each a real folder of its own.
for d in "$WINEPREFIX"/drive_c/users/*/; do
    for link in "$d"* "$d"AppData/*; do
        if [ -L "$link" ]; then rm "$link"; mkdir "$link"; fi
    done
done
reg() { wine reg add "$@" /f >/dev/null; }
reg 'HKCU\Software\Wine\Fonts\Replacements' /v 'ＭＳ Ｐゴシック' /d IPAPGothic
reg 'HKCU\Software\Wine\Fonts\Replacements' /v 'ＭＳ ゴシック' /d IPAGothic
reg 'HKCU\Software\Wine\X11 Driver' /v Managed /d N
# Debian's Wine never finds its own fonts: without Marlett the caption buttons draw as "0 1 r", and the
# Japanese caption font "MS UI Gothic" falls back to a monospaced face.
cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
reg 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS UI Gothic' /d IPAPGothic
# Every Windows has the shell keys of drives and folders, and Windows 2000 the user's own classes key;
# Wine's registry lacks them.
reg 'HKCR\Directory\shell'
reg 'HKCR\Drive\shell'
reg 'HKCU\Software\Classes'
wineserver -w
echo "$stamp" > "$tpl/.ready"
drives
