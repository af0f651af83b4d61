#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs two builds of steuer-cli, lohn and mwst, over the same generated
# amount texts (half with "," and half with "." as the separator), one per
# line and as the amount column of a table with names, and requires
# byte-identical output.
# Usage: compare_outputs.sh "GENERATOR COMMAND" COUNT "CLI-A COMMAND" "CLI-B COMMAND"
#   (each command may start with an emulator, such as "qemu-aarch64 -L /")
set -euo pipefail
generator=$1 count=$2 first=$3 second=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for separator in , .; do
  $generator "$separator" $((count / 2)) >"$work/amounts"
  for mode in lohn mwst; do
    # Status 1 (some amounts failed) is expected; anything else is not.
    $first "--separator=$separator" "$mode" <"$work/amounts" >"$work/first" || [[ $? -eq 1 ]]
    $second "--separator=$separator" "$mode" <"$work/amounts" >"$work/second" || [[ $? -eq 1 ]]
    lines=$(wc -l <"$work/first")
    [[ $lines -eq $((count / 2)) ]] || { echo "FAIL: $lines lines for $((count / 2)) amounts" >&2; exit 1; }
    if ! cmp -s "$work/first" "$work/second"; then
      echo "FAIL: $mode with \"$separator\" differs:" >&2
      diff <(paste "$work/amounts" "$work/first") <(paste "$work/amounts" "$work/second") | head -20 >&2
      exit 1
    fi
    echo "ok: $mode, separator \"$separator\": $lines lines identical"
  done
  # The same amounts as a list: a name and the amount, quoted where needed.
  awk 'BEGIN { printf "Name;Lohn/Gehalt;Preis\r\n" }
       { q = $0; if (q ~ /[;"\r]/) { gsub(/"/, "\"\"", q); q = "\"" q "\"" }
         printf "\"Name, %d\";%s;%s\r\n", NR, q, q }' "$work/amounts" >"$work/table"
  for mode in lohn mwst; do
    $first "--separator=$separator" "$mode" --table --column=$([[ $mode == lohn ]] && echo 2 || echo 3) \
      <"$work/table" >"$work/first" 2>/dev/null || [[ $? -eq 1 ]]
    $second "--separator=$separator" "$mode" --table --column=$([[ $mode == lohn ]] && echo 2 || echo 3) \
      <"$work/table" >"$work/second" 2>/dev/null || [[ $? -eq 1 ]]
    if ! cmp -s "$work/first" "$work/second"; then
      echo "FAIL: $mode --table with \"$separator\" differs:" >&2
      diff "$work/first" "$work/second" | head -20 >&2
      exit 1
    fi
    echo "ok: $mode --table, separator \"$separator\": $(wc -l <"$work/first") rows identical"
  done
done
