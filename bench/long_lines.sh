#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# steuer-cli on single lines of 50,000,000 digits, blanks or letters against
# 10,000,000 typical short lines of the same total size: time per byte of
# each against the short lines', and peak memory against the line's length
# (each long line is beyond the amount limit, so it is skipped, not kept).
# Needs GNU time (Debian package "time").
# Usage: bench/long_lines.sh [build-dir]   (default build/default)
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build/default}/cli/steuer-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
size=50000000

head -c $((size - 1)) /dev/zero | tr '\0' 7 >"$work/digits" && echo >>"$work/digits"
{ head -c $((size - 3)) /dev/zero | tr '\0' ' '; echo 42; } >"$work/blanks"
head -c $((size - 1)) /dev/zero | tr '\0' x >"$work/letters" && echo >>"$work/letters"
{ yes 2000 || true; } | head -n $((size / 5)) >"$work/short"

# Prints "seconds peak-KiB" of steuer-cli lohn over a file.
measure() { /usr/bin/time -f '%e %M' "$cli" lohn <"$1" 2>&1 >/dev/null | tail -1; }

read -r base_s base_kb < <(measure "$work/short")
printf '%-8s %8s %12s %14s %12s\n' input seconds ns/byte "vs short" "peak/line"
printf '%-8s %8.2f %12.1f %14s %12s\n' short "$base_s" "$(echo "$base_s * 1000000000 / $size" | bc -l)" 1.00 -
for kind in digits blanks letters; do
  read -r s kb < <(measure "$work/$kind")
  printf '%-8s %8.2f %12.1f %14.2f %12.2f\n' "$kind" "$s" "$(echo "$s * 1000000000 / $size" | bc -l)" \
    "$(echo "$s / $base_s" | bc -l)" "$(echo "$kb * 1024 / $size" | bc -l)"
done
