#!/usr/bin/env bash
# Times the opening of the settings window against its floor (bench/SettingsFloor.cpp: the same
# templates without any logic), side by side under the same Wine: without Susie plug-ins, then with a
# plug-in folder of 20. Each start is timed from process creation until the window is visible
# (bench/WindowTime.cpp). Needs `make build`; uses its own copy of the template prefix.
# PROFILE=1 also prints, per case, where one opening's time goes (bench/SettingsProfile.cpp).
#   ROUNDS=15 WARMUP=3 WINVER= PROFILE= CVN_XVFB=<n> bash tools/bench-settings.sh
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"
rounds=${ROUNDS:-15}
warmup=${WARMUP:-3}
plugin=$CVN_BUILD/tests/plugins/image.spi
for f in "$CVN_BUILD/package/CVNSetup.exe" "$plugin" "$CVN_WINE/template/.ready"; do
    [ -e "$f" ] || { echo "missing $f: run make build and make prefix first" >&2; exit 1; }
done
cmake --build "$CVN_BUILD/ship" --target bench -- --no-print-directory >/dev/null

box=$CVN_WINE/bench
[ -d "$box/pfx" ] && WINEPREFIX=$box/pfx wineserver -k 2>/dev/null || true
rm -rf "$box"
cp -a "$CVN_WINE/template" "$box"
export WINEPREFIX=$box/pfx HOME=$box/home
export DISPLAY=$("$CVN_ROOT/tools/xvfb.sh")
wineserver -p </dev/null >/dev/null 2>&1
trap 'wineserver -k 2>/dev/null || true' EXIT
reg() { wine reg add "$@" /f </dev/null >/dev/null 2>&1; }
# WINVER=win95|win98|winme|nt40|win2k chooses the emulated Windows; empty means Wine's own, which the
# program takes for Windows 2000 or later and so keeps its uninstall entry under HKEY_CURRENT_USER.
case "${WINVER:-}" in
    win95|win98|winme|nt40) root=HKLM ;;
    *) root=HKCU ;;
esac
[ -n "${WINVER:-}" ] && reg 'HKCU\Software\Wine' /v Version /d "$WINVER"

# The product as the install leaves it: its folder, the uninstall entry naming it, and the plug-in
# folder in the settings key. Both programs start from that folder.
dir='C:\Program Files\Corvane'
unixDir=$WINEPREFIX/drive_c/Program\ Files/Corvane
mkdir -p "$unixDir/for Susie Plugin"
cp -r "$CVN_BUILD/package/." "$unixDir/"
cp "$CVN_BUILD/ship/bench/SettingsFloor.exe" "$CVN_BUILD/ship/bench/SettingsProfile.exe" "$unixDir/"
reg "$root"'\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Corvane' /v InstallDir /d "$dir"
reg 'HKCU\Software\Velden\Corvane' /v SusiePluginDir /d "$dir\\for Susie Plugin"

# Prints "<median> <q1> <q3> <min> <max>" of the numbers on standard input.
stats() {
    sort -n | awk '{ v[NR] = $1 }
        function at(p,  i, f) { i = 1 + p * (NR - 1); f = int(i); return v[f] + (i - f) * (v[f + 1 < NR ? f + 1 : NR] - v[f]) }
        END { if (NR == 0) { print "- - - - -"; exit } printf "%.1f %.1f %.1f %.1f %.1f\n", at(0.5), at(0.25), at(0.75), v[1], v[NR] }'
}

measure() {
    local title=$1 out
    out=$(mktemp)
    wine "$CVN_BUILD/ship/bench/WindowTime.exe" "$rounds" "$warmup" \
        "\"$dir\\SettingsFloor.exe\"" "\"$dir\\CVNSetup.exe\" set" 2>&1 </dev/null | tr -d '\r' >"$out" || true
    # Wine cannot read the label of its Z: drive (the drive page asks for it): that note is no failure.
    grep -v -E '^[01] [0-9.]+$|Read access denied for device' "$out" >&2 || true
    read -r fm fq1 fq3 fmin fmax < <(grep -E '^0 ' "$out" | cut -d' ' -f2 | stats)
    read -r sm sq1 sq3 smin smax < <(grep -E '^1 ' "$out" | cut -d' ' -f2 | stats)
    rm -f "$out"
    echo "$title ($rounds rounds after $warmup warm-up, ms from process start to visible window)"
    printf '  %-8s median %7s  quartiles %7s-%-7s  range %7s-%-7s\n' floor "$fm" "$fq1" "$fq3" "$fmin" "$fmax"
    printf '  %-8s median %7s  quartiles %7s-%-7s  range %7s-%-7s\n' set "$sm" "$sq1" "$sq3" "$smin" "$smax"
    awk -v s="$sm" -v f="$fm" 'BEGIN { if (f > 0) printf "  ratio set/floor (medians) %.3f\n", s / f }'
    if [ -n "${PROFILE:-}" ]; then
        (cd "$unixDir" && wine SettingsProfile.exe bare 2>&1 </dev/null | tr -d '\r' | grep -v 'Read access denied')
    fi
}

echo "Wine $(wine --version) as ${WINVER:-its default Windows}"
measure "without plug-ins"
for i in $(seq -w 1 20); do cp "$plugin" "$unixDir/for Susie Plugin/plugin$i.spi"; done
measure "with 20 plug-ins in SusiePluginDir"
