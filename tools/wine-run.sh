#!/usr/bin/env bash
# Runs one Windows program under Wine in the private prefix of its test group (CVN_PREFIX), copied from
# the template on first use, with a persistent wineserver, and with the Windows version that the test
# asks for (CVN_WINVER: win95, win98, winme, nt40, win2k; unset means Wine's default).
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"
group=${CVN_PREFIX:-default}
box=$CVN_WINE/t/$group
mkdir -p "$CVN_WINE/t"
(
    flock 9
    if ! cmp -s "$box/.ready" "$CVN_WINE/template/.ready"; then
        [ -d "$box/pfx" ] && WINEPREFIX=$box/pfx wineserver -k 2>/dev/null
        rm -rf "$box"
        cp -a "$CVN_WINE/template" "$box"   # a real copy: Wine rewrites its files in place
    fi
) 9>"$CVN_WINE/t/.lock"
export WINEPREFIX=$box/pfx HOME=$box/home
export DISPLAY=${CVN_DISPLAY:-${DISPLAY:-:77}}
# A server that lives across the group's tests makes each start fast and keeps delayed file operations
# pending until a test simulates a restart. Detached, so it never holds ctest's output pipes.
wineserver -p </dev/null >/dev/null 2>&1 || true   # exits at once when the server already runs
want=${CVN_WINVER:-}
have=$(cat "$box/.winver" 2>/dev/null || true)
if [ "$want" != "$have" ]; then
    if [ -n "$want" ]; then
        wine reg add 'HKCU\Software\Wine' /v Version /d "$want" /f >/dev/null
    else
        wine reg delete 'HKCU\Software\Wine' /v Version /f >/dev/null 2>&1 || true
    fi
    echo "$want" > "$box/.winver"
fi
# Wine's helper processes hold an output pipe open for about a second after the program ends; through a
# file, the test ends when the program does.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
wine "$@" >"$log" 2>&1 </dev/null && rc=0 || rc=$?
cat "$log"
exit $rc
