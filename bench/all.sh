#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every speed figure against its baseline, measured in one run: the amount
# texts and the wage on both back ends (calc_bench), steuer-cli against
# mawk, and start-up time and memory against the smallest Qt window with a
# QLabel. Prints one table of ratios; lower is faster.
# Usage: bench/all.sh [build-dir]   (default build/default, built first)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
[[ -x $build/bench/calc_bench ]] || { echo "build first: cmake --build --preset default"; exit 1; }

json=$(mktemp)
trap 'rm -f "$json"' EXIT
# Nine repetitions in random order, medians: on a shared machine a single
# run drifts by a third, and the drift would follow the order of the rows.
"$build/bench/calc_bench" --benchmark_filter='^BM_(ParseAmount|FormatAmount|WageParts|CalcWageLevies)/|strtold|snprintf' \
  --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --benchmark_format=json >"$json" 2>/dev/null
median() { python3 -c 'import json,sys
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b["name"] == sys.argv[2] + "_median": print(b["cpu_time"])' "$json" "$1"; }
ratio() { python3 -c "print(f'{$1 / $2:.2f}')"; }

row() { printf '| %-40s | %-46s | %6s | %6s |\n' "$@"; }
row measure baseline ratio target
row --- --- --- ---
p87=$(median BM_ParseAmount/x87) f87=$(median BM_FormatAmount/x87)
w87=$(median BM_CalcWageLevies/x87) parts87=$(median BM_WageParts/x87)
row 'ParseAmount, x87' 'glibc strtold, same texts' "$(ratio "$p87" "$(median BM_strtold)")" '0.25'
row 'FormatAmount, x87' 'snprintf("%.15Lg"), same values' "$(ratio "$f87" "$(median BM_snprintf_Lg)")" '0.10'
row 'CalcWageLevies, x87' 'its parts: 1 ParseAmount + 4 FormatAmount' "$(ratio "$w87" "$parts87")" '1.15'
if [[ -n $(median BM_ParseAmount/portable) ]]; then
  row 'ParseAmount, portable' 'the x87 ParseAmount' "$(ratio "$(median BM_ParseAmount/portable)" "$p87")" '1.50'
  row 'CalcWageLevies, portable' 'the x87 CalcWageLevies' "$(ratio "$(median BM_CalcWageLevies/portable)" "$w87")" '1.30'
fi
cli=$(bash bench/cli_vs_awk.sh "$build" | sed -n 's/.*ratio //p')
row 'steuer-cli lohn, 1,000,000 wages' 'mawk, same formulas' "$cli" '0.15'
startup=$(bash bench/startup/run.sh 15 "$build" | tail -1)
row 'start-up to the mapped window' 'QMainWindow with a QLabel' "$(sed -n 's/.*time \([0-9.]*\),.*/\1/p' <<<"$startup")" '1.10'
row 'peak memory at start-up' 'QMainWindow with a QLabel' "$(sed -n 's/.*peak RSS \([0-9.]*\).*/\1/p' <<<"$startup")" '1.05'
