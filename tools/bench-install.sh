#!/usr/bin/env bash
# Times our install against an NSIS installer of the same files (bench/install/corvane.nsi), side by side:
# each round gets a fresh copy of the template Wine prefix (warmed like a test group's), a copy of the
# product folder in C:\bench, and installs into C:\Program Files\Corvane; build/bench/InstallBench.exe
# drives and times each run (ours: process start to the completion box; nsis: the NSIS installer silent
# (/S), start to exit; nsis-ui: the same installer with its pages as a user sees them, its Install and then
# its Close button pressed, start to exit). After one warm-up run of each, they take turns, each round
# starting with the next kind. Not part of `make test`.
#   CVN_XVFB=<n> bash tools/bench-install.sh [rounds]     (ROUNDS, or 10, by default)
# CVN_BENCH_CPU is the CPU list the Wine processes are pinned to (0 by default; empty: not pinned);
# CVN_BENCH_SETTLE the seconds a fresh prefix is left to settle before the timed run (1);
# CVN_BENCH_ALSO another product folder (an earlier build's package, say) whose install is timed in the
# same rounds as "also", so that a change is judged against the same noise.
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"
rounds=${1:-${ROUNDS:-10}}
cpu=${CVN_BENCH_CPU-0}
pin=()
[ -n "$cpu" ] && pin=(taskset -c "$cpu")

# makensis comes from Debian's nsis package, installed once.
if ! command -v makensis >/dev/null 2>&1; then
    [ "$(id -u)" = 0 ] || { echo "bench: run as root to install nsis" >&2; exit 1; }
    echo "bench: installing nsis"
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y -qq --no-install-recommends nsis >/dev/null 2>&1 ||
        { apt-get update -qq >/dev/null && apt-get install -y -qq --no-install-recommends nsis >/dev/null; }
fi

make -C "$CVN_ROOT" --no-print-directory prefix >/dev/null
cmake --build "$CVN_BUILD" --target InstallBench -j2 >/dev/null
out=$CVN_BUILD/bench
mkdir -p "$out"
makensis -V2 -INPUTCHARSET UTF8 -DPACKAGE="$CVN_BUILD/package" -DOUTFILE="$out/corvane-nsis.exe" \
    "$CVN_ROOT/bench/install/corvane.nsi" >/dev/null

export DISPLAY=$("$CVN_ROOT/tools/xvfb.sh")
box=$CVN_WINE/bench
export WINEPREFIX=$box/pfx HOME=$box/home
results=$out/results-$(date +%Y%m%d-%H%M%S).txt
log=$out/last-run.log
target='C:\Program Files\Corvane'

clear_box() {
    [ -d "$box/pfx" ] && wineserver -k 2>/dev/null || true
    rm -rf "$box"
}
trap clear_box EXIT

# One install of the given kind in a fresh prefix; appends its line to the results.
run() {
    clear_box
    cp -a "$CVN_WINE/template" "$box"
    mkdir -p "$WINEPREFIX/drive_c/bench"
    cp -a "$([ "$1" = also ] && echo "$CVN_BENCH_ALSO" || echo "$CVN_BUILD/package")" "$WINEPREFIX/drive_c/bench/Corvane 1.91"
    cp "$out/corvane-nsis.exe" "$WINEPREFIX/drive_c/bench/"
    # A server that stays (as tools/wine-run.sh keeps one), and what a running Windows already has before
    # anyone installs: the services, the COM service, a desktop. They start with the first programs that
    # need them and take a moment to settle; neither installer is to pay for that.
    "${pin[@]}" wineserver -p </dev/null >/dev/null 2>&1 || true
    "${pin[@]}" wine "$out/InstallBench.exe" warm </dev/null >/dev/null 2>&1 || true
    sleep "${CVN_BENCH_SETTLE:-1}"
    local args
    case $1 in
    ours | also) args=(ours 'C:\bench\Corvane 1.91' "$target") ;;
    nsis | nsis-ui) args=("$1" 'C:\bench\corvane-nsis.exe' 'C:\bench\Corvane 1.91' "$target") ;;
    esac
    if ! "${pin[@]}" wine "$out/InstallBench.exe" "${args[@]}" </dev/null >"$log" 2>&1; then
        echo "bench: the $1 run failed:" >&2
        cat "$log" >&2
        exit 1
    fi
    grep -E '^(ours|nsis|nsis-ui) ' "$log" | tr -d '\r' | sed "s/^ours /$1 /" | tee -a "${2:-/dev/null}"
}

kinds=(ours nsis nsis-ui)
[ -n "${CVN_BENCH_ALSO:-}" ] && kinds+=(also)
echo "bench: warm-up"
for kind in "${kinds[@]}"; do run "$kind"; done
echo "bench: $rounds rounds of ${kinds[*]}${cpu:+, pinned to CPU $cpu}"
for i in $(seq "$rounds"); do
    # Each round starts with the next kind, so that a drift of the machine's speed falls on every kind alike.
    n=${#kinds[@]}
    for j in $(seq 0 $((n - 1))); do run "${kinds[$(( (i + j) % n ))]}" "$results"; done
done

python3 - "$results" <<'PY'
import os, re, statistics, sys
runs = {}
for line in open(sys.argv[1]):
    kind, *fields = line.split()
    for f in fields:
        name, value = f.split("=")
        runs.setdefault((kind, name), []).append(float(value))
def show(kind, name):
    v = sorted(runs[(kind, name)])
    q = statistics.quantiles(v, n=4) if len(v) > 1 else [v[0]] * 3
    print(f"{kind:7} {name:9} median {statistics.median(v):7.0f} ms  quartiles {q[0]:.0f}-{q[2]:.0f}"
          f"  min-max {v[0]:.0f}-{v[-1]:.0f}  (n={len(v)})")
for kind in ("ours", "also"):
    for name in ("total_ms", "window_ms", "click_ms"):
        if (kind, name) in runs: show(kind, name)
show("nsis", "total_ms")
for name in ("total_ms", "window_ms"):
    show("nsis-ui", name)
median = lambda kind: statistics.median(runs[(kind, "total_ms")])
print(f"ratio ours/nsis of the medians of total_ms: {median('ours') / median('nsis'):.2f}")
# The ratio within each round, whose runs follow one another, which a drift of the machine's load
# disturbs least: its median and spread, also for `make bench`'s summary (CVN_BENCH_SUMMARY).
rounds, current = [], {}
for line in open(sys.argv[1]):
    kind, *fields = line.split()
    if kind in current:
        rounds.append(current)
        current = {}
    current[kind] = float(dict(f.split("=") for f in fields)["total_ms"])
rounds.append(current)
for other in ("nsis", "nsis-ui"):
    r = sorted(x["ours"] / x[other] for x in rounds if "ours" in x and other in x)
    if not r:
        continue
    q = statistics.quantiles(r, n=4, method="inclusive") if len(r) > 1 else [r[0]] * 3
    line = (f"install: ours/{other} total_ms per round median {statistics.median(r):.3f} (quartiles {q[0]:.3f}-{q[2]:.3f},"
            f" range {r[0]:.3f}-{r[-1]:.3f}); medians {median('ours'):.0f} / {median(other):.0f} ms")
    print(line)
    if os.environ.get("CVN_BENCH_SUMMARY"):
        with open(os.environ["CVN_BENCH_SUMMARY"], "a", encoding="utf-8") as f:
            f.write(line + "\n")
print(f"ratio ours/nsis-ui: {median('ours') / median('nsis-ui'):.2f}   "
      f"ratio nsis-ui/nsis: {median('nsis-ui') / median('nsis'):.2f}")
if ("also", "total_ms") in runs:
    print(f"ratio also/nsis: {median('also') / median('nsis'):.2f}   ratio also/ours: {median('also') / median('ours'):.2f}")
PY
echo "bench: each run's figures are in $results"
