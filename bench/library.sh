#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The library and the Python module against their baselines, as ratios
# within one run (figures in bench/README.md):
#   C call / core        steuer_wage_levies through libsteuer.so against
#                        steuer::CalcWageLevies, medians of 9 repetitions
#   Python many / decimal  how many times faster wage_levies_many is than
#                        the levies written with Python's decimal module
#   Python columns / decimal  the same for wage_levies_columns (numbers
#                        without texts)
#   Python call - C call   nanoseconds one steuer.wage_levies call adds
#   npm call / C call    one wage_levies call of the npm package under node
#                        against the C call (with the web build's package),
#                        the median of three rounds of the two in turns
# Usage: bench/library.sh [BUILD [WEB-BUILD]]   (default build/default, with
#        STEUER_BENCH, and build/web)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
web=${2:-build/web}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/bench/library_bench" --texts >"$work/texts"
"$build/bench/library_bench" --benchmark_repetitions=9 --benchmark_report_aggregates_only=true \
  --benchmark_format=json >"$work/c.json"
read -r c_ratio c_ns < <(/usr/bin/python3 - "$work/c.json" <<'PY'
import json, sys
rows = {b["run_name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"] if b["aggregate_name"] == "median"}
core, library = rows["BM_CoreCalcWageLevies"], rows["BM_LibraryWageLevies"]
per_item = lambda b: 1e9 / b["items_per_second"]
print(f"{per_item(library) / per_item(core):.3f} {per_item(library):.0f}")
PY
)
echo "C call / core function: $c_ratio (C call ${c_ns} ns)"
PYTHONPATH=$build/python /usr/bin/python3 bench/python_levies.py "$work/texts" >"$work/python"
many=$(sed -n 's/^many_speedup_over_decimal //p' "$work/python")
per_call=$(sed -n 's/^per_call_ns //p' "$work/python")
columns=$(sed -n 's/^columns_speedup_over_decimal //p' "$work/python")
echo "Python wage_levies_many: ${many} x faster than decimal"
echo "Python wage_levies_columns: ${columns} x faster than decimal"
echo "Python call: ${per_call} ns, $((per_call - c_ns)) ns above the C call"
package=$web/web/npm/package
if [[ -f $package/index.js ]]; then
  # The C call and one node process in turns, three times, each ratio of
  # figures taken moments apart, and their median: the machine's speed
  # drifts over the minute the rest takes, and V8's choices (what it
  # inlines, where its code lies) differ from process to process.
  for _ in 1 2 3; do
    "$build/bench/library_bench" --benchmark_filter='^BM_LibraryWageLevies$' --benchmark_repetitions=3 \
      --benchmark_report_aggregates_only=true --benchmark_format=json >"$work/c_round.json"
    c_round=$(/usr/bin/python3 - "$work/c_round.json" <<'PY'
import json, sys
median = next(b for b in json.load(open(sys.argv[1]))["benchmarks"] if b["aggregate_name"] == "median")
print(f"{1e9 / median['items_per_second']:.1f}")
PY
)
    npm_round=$(node bench/npm_levies.mjs "$package" "$work/texts" | sed -n 's/^per_call_ns //p')
    echo "$npm_round $c_round"
  done | awk '{ print $1 / $2, $1, $2 }' | sort -n | sed -n 2p >"$work/npm"
  read -r npm_ratio npm_ns npm_c_ns <"$work/npm"
  printf 'npm call: %s ns, %.2f x the C call (%.0f ns), the median of three rounds in turns\n' \
    "$npm_ns" "$npm_ratio" "$npm_c_ns"
fi
