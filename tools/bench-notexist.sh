#!/usr/bin/env bash
# Times "CVNSetup.exe notexist" against its floor (bench/NotExistFloor.cpp: one read, one attribute query
# per entry, one write), side by side under the same Wine, on histories of 10,000 and 40,000 entries.
# The floor runs twice: "bare", the work alone, and "floor", which first asks the mode's question in the
# same box, as the mode must; the ratio that counts is ours to "floor". Each start is timed from process
# creation to its end, a question answered Yes as soon as it shows (bench/NotExistTime.cpp), and every
# run's file is checked against the expected one. The history is the
# kind the list tests use: a quarter existing folders, a quarter missing folders in a small folder, a
# quarter network folders (kept without asking), a quarter missing folders in a missing folder; some names
# are Japanese. Needs `make build` and `make prefix`; uses its own copy of the template prefix.
# PROFILE=1 also counts the wineserver requests of one run of each program (WINEDEBUG=+server), in all
# and from the answer on.
#   ROUNDS=15 WARMUP=2 SIZES="10000 40000" PROFILE= BASELINE= CVN_XVFB=<n> bash tools/bench-notexist.sh
# BASELINE=<path of another CVNSetup.exe> times that one too, in the same rounds.
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"
rounds=${ROUNDS:-15}
warmup=${WARMUP:-2}
sizes=${SIZES:-10000 40000}
for f in "$CVN_BUILD/package/CVNSetup.exe" "$CVN_WINE/template/.ready"; do
    [ -e "$f" ] || { echo "missing $f: run make build and make prefix first" >&2; exit 1; }
done
cmake --build "$CVN_BUILD/ship" --target bench -- --no-print-directory >/dev/null

fresh_bench_prefix bench-notexist
unix=$WINEPREFIX/drive_c/bench
mkdir -p "$unix/record"
cp "$CVN_BUILD/package/CVNSetup.exe" "$CVN_BUILD/ship/bench/NotExistFloor.exe" "$CVN_BUILD/ship/bench/NotExistTime.exe" "$unix/"
[ -n "${BASELINE:-}" ] && cp "$BASELINE" "$unix/CVNSetupBaseline.exe"
wine reg add 'HKCU\Software\Velden\Corvane' /v RecordDir /d 'C:\bench\record' /f </dev/null >/dev/null 2>&1

# The folders and the histories: <n>.lst is the master copy, <n>.kept what must remain of it.
python3 - "$unix" $sizes <<'PY'
import os, sys
root, sizes = sys.argv[1], [int(n) for n in sys.argv[2:]]
names = ["d%02d" % i for i in range(40)] + ["表示%02d" % i for i in range(10)]
for name in names:
    os.makedirs(os.path.join(root, "data", name), exist_ok=True)
for n in sizes:
    lines, kept = [], []
    for i in range(n):
        name = names[i % len(names)]
        kind = i % 4
        if kind == 0: line = "C:\\bench\\data\\" + name
        elif kind == 1: line = "C:\\bench\\data\\%s\\gone%d" % (name, i % 97)
        elif kind == 2: line = "\\\\pc%d\\share\\%s" % (i % 7, name)
        else: line = "C:\\bench\\gone\\%s\\sub%d" % (name, i % 89)
        lines.append(line)
        if kind in (0, 2): kept.append(line)
    for suffix, entries in (("lst", lines), ("kept", kept)):
        with open(os.path.join(root, "%d.%s" % (n, suffix)), "wb") as f:
            f.write("".join(e + "\r\n" for e in entries).encode("cp932"))
PY

history='C:\bench\record\CVNRecent.lst'
commands=("\"C:\\bench\\NotExistFloor.exe\" ask $history" '"C:\bench\CVNSetup.exe" notexist'
          "\"C:\\bench\\NotExistFloor.exe\" $history")
[ -n "${BASELINE:-}" ] && commands+=('"C:\bench\CVNSetupBaseline.exe" notexist')
all=$(mktemp)
echo "Wine $(wine --version); $rounds rounds after $warmup warm-up; ms from process start to its end"
for n in $sizes; do
    out=$(mktemp)
    (cd "$unix" && wine NotExistTime.exe "$rounds" "$warmup" "$history" "C:\\bench\\$n.lst" \
        "C:\\bench\\$n.kept" "${commands[@]}" 2>&1 </dev/null | tr -d '\r' >"$out") || true
    grep -v -E '^[0-9]+ [0-9] [0-9.]+ [0-9.]+$' "$out" >&2 || true
    grep -E '^[0-9]+ [0-9] [0-9.]+ [0-9.]+$' "$out" | sed "s/^/$n /" >>"$all"
    rm -f "$out"
done
python3 "$CVN_ROOT/tools/bench-stats.py" notexist "$all" floor notexist bare baseline
rm -f "$all"

# The wineserver traces every request from the first +server client on, so each count gets a server of its
# own; the started program's threads are told from the timer's by who made them. (A program whose stderr
# is /dev/null gets no tracing, so the timer's goes to a file.)
if [ -n "${PROFILE:-}" ]; then
    log=$(mktemp)
    for n in $sizes; do
        for c in "${!commands[@]}"; do
            wineserver -k 2>/dev/null || true
            wineserver -w 2>/dev/null || true
            wineserver -p </dev/null >/dev/null 2>"$log"
            (cd "$unix" && CVN_CHILD_WINEDEBUG=+server wine NotExistTime.exe 1 0 "$history" "C:\\bench\\$n.lst" \
                "C:\\bench\\$n.kept" "${commands[$c]}" </dev/null >/dev/null 2>"$log.timer") || true
            wineserver -k 2>/dev/null || true
            wineserver -w 2>/dev/null || true
            echo "$n entries, ${commands[$c]}:"
            python3 - "$log" <<'PY'
import collections, re, sys
lines = open(sys.argv[1], encoding="latin-1").read().splitlines()
reply = re.compile(r"^([0-9a-f]{4}): ([a-z_]+)\(\) = ")
first = next((l[:4] for l in lines if re.match(r"^[0-9a-f]{4}: init_first_thread\(\) = ", l)), None)
ours, answer = {first}, None
counts, after = collections.Counter(), 0
for i, l in enumerate(lines):
    m = re.match(r"^([0-9a-f]{4}): new_thread\(\) = 0 \{ tid=([0-9a-f]{4})", l)
    if m and m.group(1) in ours:
        ours.add(m.group(2))
    if answer is None and l[:4] not in ours and re.search(r"(post|send)_message\( .*msg=00000111, wparam=00000006", l):
        answer = i
    m = reply.match(l)
    if m and m.group(1) in ours:
        counts[m.group(2)] += 1
        if answer is not None:
            after += 1
print(f"  {sum(counts.values())} wineserver requests" + (f", {after} of them after the answer" if answer else "") +
      "; most frequent: " + ", ".join(f"{name} {n}" for name, n in counts.most_common(6)))
PY
        done
    done
    rm -f "$log" "$log.timer"
fi
