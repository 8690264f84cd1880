#!/usr/bin/env bash
# `make screens`: a PNG of every window of CVNSetup.exe in build/screens/, each cropped to its window with
# the title bar. The windows come up inside a Wine desktop of their own (`explorer /desktop`), which draws
# the title bars that bare Xvfb lacks, in a fresh copy of the template prefix emulating Windows 98; the
# program tools/screens/ScreenShots.cpp installs, opens each window and reads it back from the screen.
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"
box=$CVN_WINE/screens
[ -d "$box/pfx" ] && WINEPREFIX=$box/pfx wineserver -k 2>/dev/null || true
rm -rf "$box"
cp -a "$CVN_WINE/template" "$box"
export WINEPREFIX=$box/pfx HOME=$box/home
export DISPLAY=$("$(dirname "$0")/xvfb.sh")
wine reg add 'HKCU\Software\Wine' /v Version /d win98 /f >/dev/null 2>&1
shots=$WINEPREFIX/drive_c/shots
mkdir -p "$shots"
winpath() { echo "Z:$1" | tr / '\\'; }
wine explorer /desktop=cvnscreens,1024x768 "$(winpath "$CVN_BUILD/tests/ScreenShots.exe")" 'C:\shots' \
    "$(winpath "$CVN_BUILD/package")" >"$box/log.txt" 2>&1 &
for _ in $(seq 600); do
    [ -f "$shots/done.txt" ] && break
    sleep 0.2
done
sleep 0.5
wineserver -k 2>/dev/null || true
wait 2>/dev/null || true
grep '^screens:' "$box/log.txt" || true
[ -f "$shots/done.txt" ] || { echo "screens: the pictures did not finish" >&2; exit 1; }
out=$CVN_BUILD/screens
mkdir -p "$out"
n=0
for bmp in "$shots"/*.bmp; do
    convert "$bmp" "$out/$(basename "${bmp%.bmp}").png"
    n=$((n + 1))
done
echo "screens: $n pictures in $out"
[ "$(cat "$shots/done.txt")" = 0 ]
