#!/usr/bin/env python3
"""Turns what our install wrote into the registry into NSIS commands, so that the NSIS installer of the
install benchmark (bench/install/corvane.nsi) does the same job: writes the same keys and values with
the same types.

    nsis-job.py <target directory> <out.nsh> <export.reg>...

Each export is a `reg export` file (UTF-16) of a key our install wrote in a fresh prefix. The target
directory, where it appears in a text, becomes $INSTDIR."""
import re
import sys

ROOTS = {"HKEY_CURRENT_USER": "HKCU", "HKEY_LOCAL_MACHINE": "HKLM", "HKEY_CLASSES_ROOT": "HKCR"}


def unescape(text):
    return re.sub(r"\\(.)", r"\1", text)


def nsis_string(text, target):
    # NSIS strings in double quotes: $ is its variable sign ($$ is one), $\" a quote, $\r and $\n.
    text = text.replace("$", "$$").replace('"', '$\\"').replace("\r", "$\\r").replace("\n", "$\\n")
    if target:
        text = text.replace(target.replace("$", "$$"), "$INSTDIR")
    return '"' + text + '"'


def commands(path, target):
    text = open(path, "rb").read().decode("utf-16")
    # Continued lines of hex values end in a backslash.
    text = re.sub(r"\\\r?\n\s*", "", text)
    key = None
    out = []
    for line in text.splitlines():
        section = re.fullmatch(r"\[(HKEY_\w+)\\(.*)\]", line)
        if section:
            root, sub = section.groups()
            key = (ROOTS[root], sub)
            continue
        value = re.fullmatch(r'(@|"((?:[^"\\]|\\.)*)")=(.*)', line)
        if value is None or key is None:
            continue
        name = "" if value.group(1) == "@" else unescape(value.group(2))
        data = value.group(3)
        where = f'{key[0]} {nsis_string(key[1], "")} {nsis_string(name, "")}'
        if data.startswith('"'):
            out.append(f"WriteRegStr {where} {nsis_string(unescape(data[1:-1]), target)}")
        elif data.startswith("dword:"):
            out.append(f"WriteRegDWORD {where} 0x{data[6:]}")
        elif data.startswith("hex:"):
            out.append(f"WriteRegBin {where} {data[4:].replace(',', '')}")
        else:
            sys.exit(f"nsis-job: a value of a type this benchmark does not write: {line}")
    return out


def main():
    target, out_path, *exports = sys.argv[1:]
    lines = ["; Made by tools/nsis-job.py from what our install wrote; not to be edited."]
    for export in exports:
        lines += commands(export, target)
    open(out_path, "w", encoding="utf-8").write("\n".join(lines) + "\n")


main()
