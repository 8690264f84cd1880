#!/usr/bin/env python3
"""Medians, quartiles and ratios of side-by-side timings (tools/bench-settings.sh, bench-notexist.sh).

    bench-stats.py <title> <file> <name of command 0> <name of command 1> ...

Each line of the file is "<group> <round> <command index> <ms> [<ms to the question>]": a group is one
case (a history size, say). Per group it prints each command's median, quartiles and range, and its
ratio to command 0 (the floor): of the medians; the median and quartiles of the ratios of each round's
starts, made one after the other, which a machine whose load changes disturbs least; and of the fastest
starts, the nearest to what each costs when nothing else runs (on a busy machine the others are slower
by chance). With more than one group, in entries, it prints how each command's time grows from the
first group to the last: the ratio of the medians against the ratio of the sizes, and the time per
entry added. When CVN_BENCH_SUMMARY names a file, each ratio to the floor and each growth is also
appended to it as one line (`make bench` prints them together at its end).
"""
import collections
import os
import statistics
import sys


def quartiles(values):
    if len(values) < 2:
        return values[0], values[0]
    q = statistics.quantiles(values, n=4, method="inclusive")
    return q[0], q[2]


def summarize(line):
    path = os.environ.get("CVN_BENCH_SUMMARY")
    if path:
        with open(path, "a", encoding="utf-8") as f:
            f.write(line + "\n")


def main():
    title, path, names = sys.argv[1], sys.argv[2], sys.argv[3:]
    ms = collections.OrderedDict()  # group -> index -> round -> ms
    asked = collections.defaultdict(list)
    for line in open(path):
        fields = line.split()
        if len(fields) < 4:
            continue
        group, rnd, index, value = fields[0], int(fields[1]), int(fields[2]), float(fields[3])
        ms.setdefault(group, collections.defaultdict(dict))[index][rnd] = value
        if len(fields) > 4 and float(fields[4]) > 0:
            asked[group, index].append(float(fields[4]))
    medians = {}
    for group, by_index in ms.items():
        print(f"{title} {group}")
        for index in sorted(by_index):
            values = sorted(by_index[index].values())
            name = names[index] if index < len(names) else str(index)
            median = statistics.median(values)
            medians[group, index] = median
            q1, q3 = quartiles(values)
            extra = ""
            if asked[group, index]:
                extra = f"  question shown at {statistics.median(asked[group, index]):.1f}"
            print(f"  {name:8} median {median:7.1f}  quartiles {q1:7.1f}-{q3:<7.1f} range {values[0]:7.1f}-{values[-1]:<7.1f}"
                  f" ({len(values)} starts){extra}")
            if index == 0 or 0 not in by_index:
                continue
            floor = by_index[0]
            per_round = sorted(v / floor[r] for r, v in by_index[index].items() if r in floor)
            r1, r3 = quartiles(per_round)
            fastest = values[0] / min(by_index[0].values())
            print(f"  {'':8} ratio to the floor: of the medians {median / medians[group, 0]:.3f};"
                  f" per round median {statistics.median(per_round):.3f}, quartiles {r1:.3f}-{r3:.3f};"
                  f" of the fastest starts {fastest:.3f}")
            summarize(f"{title} {group}: {name}/{names[0]} per round median {statistics.median(per_round):.3f}"
                      f" (quartiles {r1:.3f}-{r3:.3f}, range {per_round[0]:.3f}-{per_round[-1]:.3f}),"
                      f" of the fastest starts {fastest:.3f}; medians {median:.1f} / {medians[group, 0]:.1f} ms")
    groups = list(ms)
    if len(groups) > 1 and all(g.isdigit() for g in groups):
        first, last = groups[0], groups[-1]
        size_ratio = int(last) / int(first)
        print(f"{title} growth from {first} to {last} entries ({size_ratio:g} times the entries)")
        for index in sorted(ms[first]):
            if (last, index) not in medians:
                continue
            name = names[index] if index < len(names) else str(index)
            a, b = medians[first, index], medians[last, index]
            per_entry = (b - a) / (int(last) - int(first)) * 1000.0
            print(f"  {name:8} {b / a:.2f} times the time; {per_entry:.2f} µs per entry added")
            summarize(f"{title} growth {first}->{last} entries: {name} {b / a:.2f} times the time,"
                      f" {per_entry:.2f} µs per entry added")


if __name__ == "__main__":
    main()
