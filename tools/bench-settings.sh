#!/usr/bin/env bash
# Times the opening of the settings window against its floor (bench/SettingsFloor.cpp: the same
# templates without any logic), side by side under the same Wine: without Susie plug-ins, then with a
# plug-in folder of 20. Each start is timed from process creation until the window is visible
# (bench/WindowTime.cpp). Needs `make build`; uses its own copy of the template prefix.
# PROFILE=1 also prints, per case, where one opening's time goes (bench/SettingsProfile.cpp);
# BASELINE=<path of another CVNSetup.exe> times that one too, in the same rounds.
#   ROUNDS=15 WARMUP=3 WINVER= PROFILE= BASELINE= CVN_XVFB=<n> bash tools/bench-settings.sh
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"
rounds=${ROUNDS:-15}
warmup=${WARMUP:-3}
plugin=$CVN_BUILD/tests/plugins/image.spi
for f in "$CVN_BUILD/package/CVNSetup.exe" "$plugin" "$CVN_WINE/template/.ready"; do
    [ -e "$f" ] || { echo "missing $f: run make build and make prefix first" >&2; exit 1; }
done
cmake --build "$CVN_BUILD/ship" --target bench -- --no-print-directory >/dev/null

fresh_bench_prefix bench
reg() { wine reg add "$@" /f </dev/null >/dev/null 2>&1; }
# WINVER=win95|win98|winme|nt40|win2k chooses the emulated Windows; empty means Wine's own, which the
# program takes for Windows 2000 or later and so keeps its uninstall entry under HKEY_CURRENT_USER.
case "${WINVER:-}" in
    win95|win98|winme|nt40) root=HKLM ;;
    *) root=HKCU ;;
esac
[ -n "${WINVER:-}" ] && reg 'HKCU\Software\Wine' /v Version /d "$WINVER"

# The product as the install leaves it: its folder, the uninstall entry naming it, every setting and the
# plug-in folder in the settings key. Both programs start from that folder.
dir='C:\Program Files\Corvane'
unixDir=$WINEPREFIX/drive_c/Program\ Files/Corvane
mkdir -p "$unixDir/for Susie Plugin"
cp -r "$CVN_BUILD/package/." "$unixDir/"
cp "$CVN_BUILD/ship/bench/SettingsFloor.exe" "$CVN_BUILD/ship/bench/SettingsProfile.exe" "$unixDir/"
# BASELINE=<another CVNSetup.exe>, for example one built from an earlier commit, is timed alongside.
[ -n "${BASELINE:-}" ] && cp "$BASELINE" "$unixDir/CVNSetupBaseline.exe"
reg "$root"'\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Corvane' /v InstallDir /d "$dir"
# Every page's values, written as the install writes them into a new settings key.
(cd "$unixDir" && timeout 60 wine SettingsProfile.exe seed </dev/null >/dev/null 2>&1) || { echo "the settings seed failed" >&2; exit 1; }
reg 'HKCU\Software\Velden\Corvane' /v SusiePluginDir /d "$dir\\for Susie Plugin"

# Times the floor and "set" (and the BASELINE program, if any) alternately and prints each one's median,
# quartiles and range, and the ratio to the floor: of the medians, and the median of the ratios of each
# round's starts made one after the other, which a machine whose load changes disturbs least.
measure() {
    local title=$1 out
    local commands=("\"$dir\\SettingsFloor.exe\"" "\"$dir\\CVNSetup.exe\" set")
    [ -n "${BASELINE:-}" ] && commands+=("\"$dir\\CVNSetupBaseline.exe\" set")
    out=$(mktemp)
    wine "$CVN_BUILD/ship/bench/WindowTime.exe" "$rounds" "$warmup" "${commands[@]}" 2>&1 </dev/null |
        tr -d '\r' >"$out" || true
    # Wine cannot read the label of its Z: drive (the drive page asks for it): that note is no failure.
    grep -v -E '^[0-9]+ [0-9] [0-9.]+$|Read access denied for device' "$out" >&2 || true
    echo "$title ($rounds rounds after $warmup warm-up, ms from process start to visible window)"
    grep -E '^[0-9]+ [0-9] [0-9.]+$' "$out" | awk '
        function sorted(a, n,  i, j, t) { for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t } }
        function at(a, n, p,  i, f) { i = 1 + p * (n - 1); f = int(i); return a[f] + (i - f) * (a[f + 1 <= n ? f + 1 : n] - a[f]) }
        { ms[$1, $2] = $3; if ($2 > last) last = $2; seen[$1] = 1 }
        END {
            split("floor set baseline", name, " ")
            for (k = 0; k <= last; k++) {
                n = 0; r = 0
                for (round in seen) if ((round, k) in ms) {
                    v[++n] = ms[round, k]
                    if (k > 0 && (round, 0) in ms) q[++r] = ms[round, k] / ms[round, 0]
                }
                sorted(v, n); med[k] = at(v, n, 0.5)
                printf "  %-8s median %6.1f  quartiles %6.1f-%-6.1f  range %6.1f-%-6.1f  (%d starts)\n", name[k + 1], med[k], at(v, n, 0.25), at(v, n, 0.75), v[1], v[n], n
                if (k > 0) {
                    sorted(q, r)
                    printf "  %-8s ratio to the floor: of the medians %.3f; per round median %.3f, quartiles %.3f-%.3f\n", "", med[k] / med[0], at(q, r, 0.5), at(q, r, 0.25), at(q, r, 0.75)
                }
                delete v; delete q
            }
        }'
    rm -f "$out"
    if [ -n "${PROFILE:-}" ]; then
        (cd "$unixDir" && wine SettingsProfile.exe bare 2>&1 </dev/null | tr -d '\r' | grep -v 'Read access denied')
    fi
}

echo "Wine $(wine --version) as ${WINVER:-its default Windows}"
measure "without plug-ins"
for i in $(seq -w 1 20); do cp "$plugin" "$unixDir/for Susie Plugin/plugin$i.spi"; done
measure "with 20 plug-ins in SusiePluginDir"
