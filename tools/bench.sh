#!/usr/bin/env bash
# `make bench`: the three benchmarks, one after the other (none is part of `make test`), then every ratio
# they measured with its median and spread:
#   tools/bench-settings.sh  "set" against its floor, without and with 20 Susie plug-ins;
#   tools/bench-install.sh   the install against a silent NSIS installer of the same job (and with pages);
#   tools/bench-notexist.sh  "notexist" against its floor on 10,000 and 40,000 entries, and its growth.
# Each prints its own figures as it goes; docs/performance.md explains them and the goals. ROUNDS, when
# set, is every benchmark's number of rounds.
set -euo pipefail
here=$(dirname "$0")
export CVN_BENCH_SUMMARY
CVN_BENCH_SUMMARY=$(mktemp)
trap 'rm -f "$CVN_BENCH_SUMMARY"' EXIT
start=$(date +%s)
failed=()
for kind in settings install notexist; do
    echo "== bench: $kind (tools/bench-$kind.sh)"
    bash "$here/bench-$kind.sh" || failed+=("$kind")
done
echo "== bench: the ratios, side by side in this run ($(($(date +%s) - start)) s)"
cat "$CVN_BENCH_SUMMARY"
if [ ${#failed[@]} -gt 0 ]; then
    echo "bench: failed: ${failed[*]}" >&2
    exit 1
fi
