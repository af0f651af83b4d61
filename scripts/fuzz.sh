#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fuzzes under AddressSanitizer and UBSan: the calculations (both back ends
# compared, where both are built) for $1 seconds (default 60) from the
# checked-in seed corpus, then the portable arithmetic against the x87 unit
# for a third of that, then the table converter (blocks of any size alike,
# every row's results the line mode's) and the C interface's list sessions
# (options, blocks and a writer that refuses) for half of it each, from the list
# fixtures of tests/data. A failing input is kept in build/fuzz/artifacts/.
# The corpus is then read by steuer-cli natively and under node (where
# build/default and build/web are built), which must agree.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts=build/fuzz/artifacts
mkdir -p "$artifacts" "$work/calc" "$work/soft" "$work/table"
cp tests/fuzz/corpus/* "$work/calc"/
# Each fixture with a few of the option bytes (page, separator, encoding).
for fixture in tests/data/lists/*.csv tests/data/lists/*.txt; do
  for pick in 00 01 02 03 22 48; do
    { printf "\x$pick"; cat "$fixture"; } >"$work/table/$pick-$(basename "$fixture")"
  done
done

# fuzz TARGET SECONDS CORPUS [MAX_LEN]
fuzz() {
  local status=0
  "build/fuzz/tests/fuzz/$1" -max_total_time="$2" -max_len="${4:-256}" -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$3" >"$work/log" 2>&1 || status=$?
  tail -n 12 "$work/log"
  if [[ $status -ne 0 ]]; then
    echo "$1 found a failing input (exit $status); see $artifacts/" >&2
    exit 1
  fi
  echo "$1: ${2}s without a finding"
}

fuzz fuzz_calc "$seconds" "$work/calc"
if [[ -x build/fuzz/tests/fuzz/fuzz_soft_extended ]]; then
  fuzz fuzz_soft_extended $(((seconds + 2) / 3)) "$work/soft"
fi
fuzz fuzz_table $(((seconds + 1) / 2)) "$work/table" 4096
# The same fixtures behind two option bytes, through the C interface.
mkdir -p "$work/list"
for input in "$work/table"/*; do { printf '\x00'; cat "$input"; } >"$work/list/$(basename "$input")"; done
fuzz fuzz_list $(((seconds + 1) / 2)) "$work/list" 4096

# What the fuzzer found, as lines of amounts, through steuer-cli natively and
# under node, where the web edition is built: the same bytes.
native=build/default/cli/steuer-cli web=build/web/cli/steuer-cli.js
if [[ -x $native && -f $web ]]; then
  # Each input less its first byte (the separator's pick) is an amount.
  for input in "$work/calc"/*; do
    tail -c +2 "$input"
    echo
  done >"$work/lines"
  for separator in , . ٫; do
    for mode in lohn mwst; do
      "$native" "--separator=$separator" "$mode" <"$work/lines" >"$work/native" || [[ $? -eq 1 ]]
      node "$web" "--separator=$separator" "$mode" <"$work/lines" >"$work/node" || [[ $? -eq 1 ]]
      cmp "$work/native" "$work/node" || { echo "the web edition's steuer-cli differs on the corpus" >&2; exit 1; }
    done
  done
  echo "the corpus's $(wc -l <"$work/lines") lines: steuer-cli under node writes the same bytes"
else
  echo "not compared with steuer-cli under node: $native or $web is not built (the web stage builds both)"
fi
