#!/usr/bin/env bash
# Starts CVNSetup.exe from the product folder with the given mode word in the build's own Wine prefix.
# On the user's display it simply runs; without one it uses the virtual display, saves a screenshot of
# the screen to build/screens/ once the window is up, and ends the program.
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"
word=${1:-}
box=$CVN_WINE/run
cmp -s "$box/.ready" "$CVN_WINE/template/.ready" || { rm -rf "$box"; cp -a "$CVN_WINE/template" "$box"; }
export WINEPREFIX=$box/pfx HOME=$box/home
# WINVER=win95|win98|winme|nt40|win2k chooses the emulated Windows; empty means Wine's own.
if [ -n "${WINVER:-}" ]; then
    wine reg add 'HKCU\Software\Wine' /v Version /d "$WINVER" /f >/dev/null
else
    wine reg delete 'HKCU\Software\Wine' /v Version /f >/dev/null 2>&1 || true
fi
cd "$CVN_BUILD/package"
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    exec wine CVNSetup.exe $word
fi
export DISPLAY=$("$CVN_ROOT/tools/xvfb.sh")
wine CVNSetup.exe $word &
pid=$!
mkdir -p "$CVN_BUILD/screens"
shot=$CVN_BUILD/screens/${word:-install}-$(date +%Y%m%d-%H%M%S).png
# A window is up when the root window has a named child of some size; modes without a window just end.
for _ in $(seq 100); do
    kill -0 $pid 2>/dev/null || break
    if xwininfo -root -children 2>/dev/null | grep -E '"[^"]+"' | grep -v -E '"(Wine|explorer)' | grep -qE '[0-9]{2,}x[0-9]{2,}'; then
        sleep 1
        import -display "$DISPLAY" -window root "$shot"
        echo "screenshot: $shot"
        break
    fi
    sleep 0.2
done
if kill -0 $pid 2>/dev/null; then
    wineserver -k
    wait $pid 2>/dev/null || true
    echo "CVNSetup.exe $word: ended after the screenshot (no display to keep it on)"
else
    wait $pid && rc=0 || rc=$?
    echo "CVNSetup.exe $word: exit code $rc"
fi
