#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fuzzes the calculations under AddressSanitizer and UBSan for $1 seconds
# (default 60), starting from the checked-in seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp tests/fuzz/corpus/* "$corpus"/
build/fuzz/tests/fuzz/fuzz_calc -max_total_time="$seconds" -max_len=256 -print_final_stats=1 \
  "$corpus" 2>&1 | tail -n 12
echo "fuzz_calc: ${seconds}s without a finding"
