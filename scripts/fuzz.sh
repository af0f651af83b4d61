#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fuzzes the calculations under AddressSanitizer and UBSan for $1 seconds
# (default 60), starting from the checked-in seed corpus. An input that
# fails is kept in build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp tests/fuzz/corpus/* "$corpus"/
artifacts=build/fuzz/artifacts
mkdir -p "$artifacts"
status=0
build/fuzz/tests/fuzz/fuzz_calc -max_total_time="$seconds" -max_len=256 -print_final_stats=1 \
  -artifact_prefix="$artifacts/" "$corpus" >"$corpus.log" 2>&1 || status=$?
tail -n 12 "$corpus.log"
rm -f "$corpus.log"
if [[ $status -ne 0 ]]; then
  echo "fuzz_calc found a failing input (exit $status); see $artifacts/" >&2
  exit 1
fi
echo "fuzz_calc: ${seconds}s without a finding"
