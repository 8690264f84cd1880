#!/usr/bin/env bash
# Times our install against an NSIS installer of the same files (bench/install/corvane.nsi), side by side:
# each round gets a fresh copy of the template Wine prefix (warmed like a test group's), a copy of the
# product folder in C:\bench, and installs into C:\Program Files\Corvane; build/bench/InstallBench.exe
# drives and times each run (ours: process start to the completion box; nsis: the NSIS installer silent
# (/S), start to exit; nsis-ui: the same installer with its pages as a user sees them, its Install and then
# its Close button pressed, start to exit; floor: bench/InstallFloor.cpp, template 130 alone, start to its
# window). After one warm-up run of each, they take turns, each round starting with the next kind. The
# goals are two ratios per round: the install's work (ours, the click on the install button to the
# completion box) to the silent NSIS run, and ours' window (start to visible) to the floor's. Not part of
# `make test`.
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
cmake --build "$CVN_BUILD/ship" --target InstallFloor KeepDesktop -- --no-print-directory >/dev/null
out=$CVN_BUILD/bench
mkdir -p "$out"
job=$out/job
rm -rf "$job" "$out/corvane-nsis.exe"

export DISPLAY=$("$CVN_ROOT/tools/xvfb.sh")
box=$CVN_WINE/bench
export WINEPREFIX=$box/pfx HOME=$box/home
results=$out/results-$(date +%Y%m%d-%H%M%S).txt
log=$out/last-run.log
target='C:\Program Files\Corvane'
wine_libs=$(dirname "$(readlink -f "$(command -v wineserver)")")   # Debian's: /usr/lib/wine
wine_libs=("$wine_libs" "$(dirname "$wine_libs")/i386-linux-gnu/wine")

clear_box() {
    [ -d "$box/pfx" ] && wineserver -k 2>/dev/null || true
    rm -rf "$box"
}
trap clear_box EXIT

# The NSIS installer, made to do what the first install of ours did in its prefix: the same settings and
# shell registration (tools/nsis-job.py), and the same note in the plug-in folder.
make_nsis() {
    mkdir -p "$job"
    local key
    for key in 'HKCU\Software\Velden\Corvane' 'HKCU\Software\Classes'; do
        wine reg export "$key" "$job/$(tr -c 'A-Za-z0-9' _ <<<"$key").reg" /y </dev/null >/dev/null 2>&1 ||
            { echo "bench: cannot export $key" >&2; exit 1; }
    done
    cp "$WINEPREFIX/drive_c/Program Files/Corvane/for Susie Plugin/Readme.txt" "$job/"
    python3 "$CVN_ROOT/tools/nsis-job.py" "$target" "$job/job.nsh" "$job"/*.reg
    makensis -V2 -INPUTCHARSET UTF8 -DPACKAGE="$CVN_BUILD/package" -DJOB="$job" -DOUTFILE="$out/corvane-nsis.exe" \
        "$CVN_ROOT/bench/install/corvane.nsi" >/dev/null
}

# One install of the given kind in a fresh prefix; appends its line to the results.
run() {
    clear_box
    cp -a "$CVN_WINE/template" "$box"
    mkdir -p "$WINEPREFIX/drive_c/bench"
    cp -a "$([ "$1" = also ] && echo "$CVN_BENCH_ALSO" || echo "$CVN_BUILD/package")" "$WINEPREFIX/drive_c/bench/Corvane 1.91"
    cp "$CVN_BUILD/ship/bench/InstallFloor.exe" "$WINEPREFIX/drive_c/bench/"
    [ -f "$out/corvane-nsis.exe" ] && cp "$out/corvane-nsis.exe" "$WINEPREFIX/drive_c/bench/"
    # A server that stays (as tools/wine-run.sh keeps one), and what a running Windows already has before
    # anyone installs: the services, the COM service, a desktop. They start with the first programs that
    # need them and take a moment to settle; neither installer is to pay for that.
    "${pin[@]}" wineserver -p </dev/null >/dev/null 2>&1 || true
    keep_desktop   # tools/wine-env.sh
    "${pin[@]}" wine "$out/InstallBench.exe" warm </dev/null >/dev/null 2>&1 || true
    sleep "${CVN_BENCH_SETTLE:-1}"
    # This machine gives back idle file cache within seconds: Wine's own libraries are read again so that
    # no run waits for the disk where another ran from memory.
    find "${wine_libs[@]}" -type f -exec cat {} + >/dev/null
    local args
    case $1 in
    ours | also) args=(ours 'C:\bench\Corvane 1.91' "$target") ;;
    nsis | nsis-ui) args=("$1" 'C:\bench\corvane-nsis.exe' 'C:\bench\Corvane 1.91' "$target") ;;
    floor) args=(floor 'C:\bench\InstallFloor.exe') ;;
    esac
    if ! "${pin[@]}" wine "$out/InstallBench.exe" "${args[@]}" </dev/null >"$log" 2>&1; then
        echo "bench: the $1 run failed:" >&2
        cat "$log" >&2
        exit 1
    fi
    [ "$1" = ours ] && [ ! -f "$out/corvane-nsis.exe" ] && make_nsis
    grep -E '^(ours|nsis|nsis-ui|floor) ' "$log" | tr -d '\r' | sed "s/^ours /$1 /" | tee -a "${2:-/dev/null}"
}

kinds=(ours nsis nsis-ui floor)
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
import os, statistics, sys
# Each line is one run: its kind and its figures. A round is the runs between two of the same kind.
rounds, current = [], {}
for line in open(sys.argv[1]):
    kind, *fields = line.split()
    if kind in current:
        rounds.append(current)
        current = {}
    current[kind] = {name: float(value) for name, value in (f.split("=") for f in fields)}
rounds.append(current)
def values(kind, name):
    return sorted(r[kind][name] for r in rounds if kind in r and name in r[kind])
def spread(v):
    q = statistics.quantiles(v, n=4, method="inclusive") if len(v) > 1 else [v[0]] * 3
    return f"quartiles {q[0]:.3f}-{q[2]:.3f}, range {v[0]:.3f}-{v[-1]:.3f}"
for kind, names in (("ours", ("total_ms", "window_ms", "click_ms")), ("also", ("total_ms", "window_ms", "click_ms")),
                    ("nsis", ("total_ms",)), ("nsis-ui", ("total_ms", "window_ms")), ("floor", ("window_ms",))):
    for name in names:
        v = values(kind, name)
        if v:
            q = statistics.quantiles(v, n=4) if len(v) > 1 else [v[0]] * 3
            print(f"{kind:7} {name:9} median {statistics.median(v):7.1f} ms  quartiles {q[0]:.0f}-{q[2]:.0f}"
                  f"  min-max {v[0]:.0f}-{v[-1]:.0f}  (n={len(v)})")
# The ratios within each round, whose runs follow one another, which a drift of the machine's load
# disturbs least: their medians and spreads, also for `make bench`'s summary (CVN_BENCH_SUMMARY).
ratios = [
    ("install work: ours click_ms / nsis total_ms", "ours", "click_ms", "nsis", "total_ms", "at most 1.0"),
    ("install window: ours window_ms / floor window_ms", "ours", "window_ms", "floor", "window_ms", "at most 1.1"),
    ("install whole: ours total_ms / nsis total_ms", "ours", "total_ms", "nsis", "total_ms", ""),
    ("install whole: ours total_ms / nsis-ui total_ms", "ours", "total_ms", "nsis-ui", "total_ms", ""),
    ("also work: also click_ms / nsis total_ms", "also", "click_ms", "nsis", "total_ms", ""),
    ("also window: also window_ms / floor window_ms", "also", "window_ms", "floor", "window_ms", ""),
]
for title, kind, name, other, otherName, goal in ratios:
    r = sorted(x[kind][name] / x[other][otherName] for x in rounds if kind in x and other in x)
    if not r:
        continue
    line = (f"{title} per round median {statistics.median(r):.3f} ({spread(r)});"
            f" medians {statistics.median(values(kind, name)):.1f} / {statistics.median(values(other, otherName)):.1f} ms"
            + (f"; goal {goal}" if goal else ""))
    print(line)
    if goal and os.environ.get("CVN_BENCH_SUMMARY"):
        with open(os.environ["CVN_BENCH_SUMMARY"], "a", encoding="utf-8") as f:
            f.write(line + "\n")
PY
echo "bench: each run's figures are in $results"
