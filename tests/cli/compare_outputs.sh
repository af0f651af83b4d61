#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs two builds of steuer-cli, lohn and mwst, over the same generated
# amount texts (half with "," and half with "." as the separator) and
# requires byte-identical output.
# Usage: compare_outputs.sh GENERATOR COUNT "CLI-A COMMAND" "CLI-B COMMAND"
#   (a command may start with an emulator, such as "qemu-aarch64 -L /")
set -euo pipefail
generator=$1 count=$2 first=$3 second=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for separator in , .; do
  "$generator" "$separator" $((count / 2)) >"$work/amounts"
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
done
