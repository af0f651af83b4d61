#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# steuer-cli lohn over 1,000,000 generated wage lines against awk computing
# the same tax, social contributions and total over the same file.
# Usage: bench/cli_vs_awk.sh [build-dir]   (default build/default)
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build/default}/cli/steuer-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk 'BEGIN { srand(7); for (i = 0; i < 1000000; i++) printf "%d.%02d\n", 400 + int(rand() * 6000), int(rand() * 100) }' \
  >"$work/wages"

seconds() { local s=$(date +%s.%N); "$@" >/dev/null; echo "$(date +%s.%N) - $s" | bc -l; }
run_cli() { LANG=C "$cli" lohn <"$work/wages"; }
run_awk() {
  awk '{ w = $1; t = w > 1500 ? w * 0.15 : (w > 750 ? w * 0.1 : 0); s = (w - t) * 0.1;
         printf "%.15g\t%.15g\t%.15g\t%d\t%.15g%% des Lohnes sind Abgaben\n", t, s, t + s, (t + s) / w * 100 + 0.5, (t + s) / w * 100 }' \
    "$work/wages"
}

cli_times=() awk_times=()
for _ in 1 2 3 4 5; do  # alternating, medians
  cli_times+=("$(seconds run_cli)")
  awk_times+=("$(seconds run_awk)")
done
median() { printf '%s\n' "$@" | sort -g | sed -n 3p; }
c=$(median "${cli_times[@]}") a=$(median "${awk_times[@]}")
printf 'steuer-cli %.3f s, awk %.3f s, ratio %.2f\n' "$c" "$a" "$(echo "$c / $a" | bc -l)"
