#!/usr/bin/env bash
# Times "edit" against "notexist" on the same long history, side by side under the same Wine: "edit"
# from its start until its window is visible, "notexist" from its start until it has ended with its
# question answered Yes (bench/ListsTime.cpp). Prints each one's median and quartiles, and the ratio of
# edit to notexist: of the medians, and the median of each round's ratio. Needs `make build`; uses its
# own copy of the template prefix. BASELINE=<path of another CVNSetup.exe> times that one too.
#   ROUNDS=7 LINES=100000 ORDER=random|unlucky BASELINE= CVN_XVFB=<n> bash tools/bench-lists.sh
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"
rounds=${ROUNDS:-7}
lines=${LINES:-100000}
order=${ORDER:-random}
for f in "$CVN_BUILD/package/CVNSetup.exe" "$CVN_WINE/template/.ready"; do
    [ -e "$f" ] || { echo "missing $f: run make build and make prefix first" >&2; exit 1; }
done
cmake --build "$CVN_BUILD/ship" --target ListsTime -- --no-print-directory >/dev/null

fresh_bench_prefix bench-lists
box=$CVN_WINE/bench-lists
trap 'wineserver -k 2>/dev/null || true; rm -rf "$box"' EXIT   # the copy is large: not kept
programs=("$CVN_BUILD/package/CVNSetup.exe")
if [ -n "${BASELINE:-}" ]; then
    # Beside the package, so that it finds what the package's program finds.
    cp "$BASELINE" "$box/CVNSetupBaseline.exe"
    programs+=("$box/CVNSetupBaseline.exe")
fi
winPrograms=()
for p in "${programs[@]}"; do winPrograms+=("$(winepath -w "$p" 2>/dev/null)"); done

out=$(mktemp)
wine "$CVN_BUILD/ship/bench/ListsTime.exe" "$rounds" "$lines" "$order" 'C:\lists' "${winPrograms[@]}" 2>&1 </dev/null |
    tr -d '\r' >"$out" || true
grep -v -E '^[0-9]+ [0-9] [a-z]+ [0-9.]+$' "$out" >&2 || true
echo "Wine $(wine --version): $lines history lines ($order), $rounds rounds, ms"
grep -E '^[0-9]+ [0-9] [a-z]+ [0-9.]+$' "$out" | awk '
    function sorted(a, n,  i, j, t) { for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t } }
    function at(a, n, p,  i, f) { i = 1 + p * (n - 1); f = int(i); return a[f] + (i - f) * (a[f + 1 <= n ? f + 1 : n] - a[f]) }
    { ms[$2, $3, $1] = $4; if ($2 > last) last = $2; seen[$1] = 1 }
    END {
        split("CVNSetup baseline", name, " ")
        for (k = 0; k <= last; k++) {
            for (w = 1; w <= 2; w++) {
                word = w == 1 ? "notexist" : "edit"; n = 0
                for (r in seen) if ((k, word, r) in ms) v[++n] = ms[k, word, r]
                sorted(v, n); med[word] = at(v, n, 0.5)
                printf "  %-9s %-8s median %8.1f  quartiles %8.1f-%-8.1f  (%d starts)\n", name[k + 1], word, med[word], at(v, n, 0.25), at(v, n, 0.75), n
                delete v
            }
            n = 0
            for (r in seen) if ((k, "edit", r) in ms && (k, "notexist", r) in ms) q[++n] = ms[k, "edit", r] / ms[k, "notexist", r]
            sorted(q, n)
            printf "  %-9s edit / notexist: of the medians %.3f; per round median %.3f, quartiles %.3f-%.3f\n", name[k + 1], med["edit"] / med["notexist"], at(q, n, 0.5), at(q, n, 0.25), at(q, n, 0.75)
            delete q
        }
    }'
rm -f "$out"
