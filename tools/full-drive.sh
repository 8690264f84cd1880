#!/usr/bin/env bash
# A full drive for the tests of writing to one: an empty RAM disk of 200 KB (a tmpfs; mounting it needs
# root) linked as a drive letter into a test's prefix for that test's run only. The test fills it.
#   full-drive.sh attach <box> <letter>   mounts <box>/full-drive and links <box>/pfx/dosdevices/<letter>:
#   full-drive.sh detach <box> <letter>   takes both away again
#   full-drive.sh release <folder>        unmounts every such disk below folder (a run that was killed)
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"
kSource=cvn-full-drive   # the name the mounts carry in /proc/mounts

release() {
    local below=$1 point
    for point in $(awk -v s="$kSource" '$1 == s { print $2 }' /proc/mounts); do
        case $point in "$below"/*) umount "$point" 2>/dev/null || umount -l "$point" ;; esac
    done
    return 0
}

case ${1:-} in
attach)
    box=$2 letter=$3
    release "$box"
    mkdir -p "$box/full-drive"
    if ! mount -t tmpfs -o size=200k "$kSource" "$box/full-drive"; then
        echo "full-drive.sh: could not mount a RAM disk (it needs root)" >&2
        exit 1
    fi
    ln -sfn ../../full-drive "$box/pfx/dosdevices/$letter:"
    ;;
detach)
    box=$2 letter=$3
    rm -f "$box/pfx/dosdevices/$letter:"
    [ -d "$box/full-drive" ] || exit 0
    if mountpoint -q "$box/full-drive" && ! umount "$box/full-drive" 2>/dev/null; then
        # The prefix's server may still hold a file of the drive open: end it, as a restart would.
        WINEPREFIX=$box/pfx wineserver -k 2>/dev/null || true
        umount "$box/full-drive" 2>/dev/null || umount -l "$box/full-drive"
    fi
    rmdir "$box/full-drive"
    ;;
release)
    release "$2"
    ;;
*)
    echo "usage: full-drive.sh attach|detach <box> <letter> | release <folder>" >&2
    exit 2
    ;;
esac
