#!/usr/bin/env bash
# Builds, from the template prefix, the template for the tests of extra drives: besides C: and Z: it has
# a floppy A:, a CD-ROM D:, a network drive N: and a RAM disk R:, each a folder inside the prefix with a
# volume label (the RAM disk's is Japanese). Only tests that ask for it (CVN_TEMPLATE=template-drives) get
# a copy, so the other tests keep a two-drive machine.
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"
base=$CVN_WINE/template
tpl=$CVN_WINE/template-drives
stamp="$(cat "$base/.ready") + drives 1"   # change the number whenever the drives change
[ "$(cat "$tpl/.ready" 2>/dev/null)" = "$stamp" ] && exit 0
echo "prefix: creating the template Wine prefix with extra drives"
rm -rf "$tpl"
cp -a "$base" "$tpl"
export WINEPREFIX=$tpl/pfx HOME=$tpl/home DISPLAY=$("$(dirname "$0")/xvfb.sh")
# letter, Wine's drive type, folder, label. Every drive has a label, so the tests can tell which drives
# the page must not ask for one (the floppy) or cannot describe by it (the network drive).
drives=(
    "a floppy floppy FLOPPY1"
    "d cdrom cdrom CVN_DISC"
    "n network network SHARED"
    "r ramdisk ramdisk 作業用ディスク表"
)
for row in "${drives[@]}"; do
    read -r letter type folder label <<<"$row"
    mkdir -p "$WINEPREFIX/drives/$folder"
    printf '%s' "$label" > "$WINEPREFIX/drives/$folder/.windows-label"
    # Relative, so that each copy of the template points at its own folders.
    ln -sfn "../drives/$folder" "$WINEPREFIX/dosdevices/$letter:"
    # Wine reads the type when its server starts: every copy starts a server of its own.
    wine reg add 'HKLM\Software\Wine\Drives' /v "$letter:" /d "$type" /f >/dev/null
done
wineserver -w
echo "$stamp" > "$tpl/.ready"
