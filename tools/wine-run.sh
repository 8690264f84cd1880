#!/usr/bin/env bash
# Runs one Windows program under Wine in the private prefix of its test group (CVN_PREFIX), copied from
# the template on first use, with a persistent wineserver, and with the Windows version that the test
# asks for (CVN_WINVER: win95, win98, winme, nt40, win2k; unset means Wine's default). CVN_TEMPLATE names
# another template to copy (template-drives: extra drives of every type).
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"
group=${CVN_PREFIX:-default}
box=$CVN_WINE/t/$group
template=$CVN_WINE/${CVN_TEMPLATE:-template}
mkdir -p "$CVN_WINE/t"
export WINEPREFIX=$box/pfx HOME=$box/home
export DISPLAY=${CVN_DISPLAY:-${DISPLAY:-:77}}
(
    flock 9
    if ! cmp -s "$box/.ready" "$template/.ready"; then
        [ -d "$box/pfx" ] && wineserver -k 9>&- 2>/dev/null
        rm -rf "$box"
        cp -a "$template" "$box"   # a real copy: Wine rewrites its files in place
    fi
    # A server that lives across the group's tests makes each start fast and keeps delayed file
    # operations pending until a test simulates a restart. It exits at once when it already runs.
    wineserver -p </dev/null >/dev/null 2>&1 9>&- || true
    # The first Wine process of a prefix starts its services, which keep that process's handles: start
    # them from here, away from ctest's pipes, so that no test is the prefix's first process. Neither
    # the server nor the services may inherit the lock (9>&-), or they would hold it for good.
    if [ ! -f "$box/.warm" ]; then
        wine reg query 'HKCU\Software\Wine' </dev/null >/dev/null 2>&1 9>&- || true
        touch "$box/.warm"
    fi
) 9>"$CVN_WINE/t/.lock"
want=${CVN_WINVER:-}
have=$(cat "$box/.winver" 2>/dev/null || true)
if [ "$want" != "$have" ]; then
    if [ -n "$want" ]; then
        wine reg add 'HKCU\Software\Wine' /v Version /d "$want" /f </dev/null >/dev/null 2>&1
    else
        wine reg delete 'HKCU\Software\Wine' /v Version /f </dev/null >/dev/null 2>&1 || true
    fi
    echo "$want" > "$box/.winver"
fi
# Wine's helper processes hold an output pipe open for about a second after the program ends; through a
# file, the test ends when the program does.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
timeout -k 5 "${CVN_RUN_TIMEOUT:-50}" wine "$@" >"$log" 2>&1 </dev/null && rc=0 || rc=$?
cat "$log"
if [ "$rc" = 124 ]; then
    # A program that hangs is usually waiting on a window nobody answers: keep a picture of the screen.
    mkdir -p "$CVN_BUILD/screens"
    shot=$CVN_BUILD/screens/hang-$(date +%H%M%S)-$$.png
    import -display "$DISPLAY" -window root "$shot" 2>/dev/null && echo "hung; the screen then: $shot"
fi
# A prefix made for one test alone (CVN_PREFIX_ONCE) is not needed once that test passed: a whole run
# would otherwise keep a prefix of a few hundred megabytes for each journey. A failed one stays to be looked at.
if [ "$rc" = 0 ] && [ -n "${CVN_PREFIX_ONCE:-}" ]; then
    wineserver -k 2>/dev/null || true
    rm -rf "$box"
fi
exit $rc
