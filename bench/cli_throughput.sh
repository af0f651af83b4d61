#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# steuer-cli lohn over 2,000,000 wage lines, read from a file and from a
# pipe, in lines per second. steuer-cli answers each line before it waits
# for the next one; this shows what that costs on bulk input. With a second
# steuer-cli (another build or release) both are run alternately in the
# same run and the ratio is printed (medians of 5).
# Usage: bench/cli_throughput.sh [steuer-cli] [reference steuer-cli]
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build/default/cli/steuer-cli}
reference=${2:-}
lines=2000000
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v n=$lines 'BEGIN { srand(7); for (i = 0; i < n; i++) printf "%d.%02d\n", 400 + int(rand() * 6000), int(rand() * 100) }' \
  >"$work/wages"

seconds() { local s=$(date +%s.%N); "$@" >/dev/null; echo "$(date +%s.%N) - $s" | bc -l; }
from_file() { LANG=C "$1" lohn <"$work/wages"; }
from_pipe() { cat "$work/wages" | LANG=C "$1" lohn; }
median() { printf '%s\n' "$@" | sort -g | sed -n 3p; }

for input in from_file from_pipe; do
  times=() reference_times=()
  for _ in 1 2 3 4 5; do
    times+=("$(seconds $input "$cli")")
    [[ -z $reference ]] || reference_times+=("$(seconds $input "$reference")")
  done
  t=$(median "${times[@]}")
  printf '%-9s %.3f s, %.2f million lines/s' "${input/_/ }" "$t" "$(echo "$lines / $t / 1000000" | bc -l)"
  if [[ -n $reference ]]; then
    r=$(median "${reference_times[@]}")
    printf '; reference %.3f s, ratio %.3f' "$r" "$(echo "$t / $r" | bc -l)"
  fi
  echo
done
