#!/usr/bin/env bash
# Runs the whole suite under Wine on the project's virtual display, each test executable in a fresh
# prefix of its own, and ends with CTest's summary.
set -uo pipefail
. "$(dirname "$0")/wine-env.sh"
stop_servers() {
    for p in "$CVN_WINE"/t/*/pfx; do
        [ -d "$p" ] && WINEPREFIX=$p wineserver -k 2>/dev/null
    done
    # The full drives (tests/support/TmpfsDrive) that a killed test left mounted.
    local point
    for point in $(awk '$1 == "cvn-full-drive" { print $2 }' /proc/mounts); do
        case $point in "$CVN_WINE/t"/*) umount "$point" 2>/dev/null || umount -l "$point" ;; esac
    done
    return 0
}
stop_servers   # of a run that was interrupted
rm -rf "$CVN_WINE/t"
export CVN_DISPLAY=$("$(dirname "$0")/xvfb.sh")
cd "$CVN_BUILD"
ctest -j2 --output-on-failure --timeout 300 "$@"
rc=$?
stop_servers
exit $rc
