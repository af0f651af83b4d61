#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# steuer-cli under node against the native build, case by case: standard
# output, standard error and exit status, byte for byte. The million
# generated amounts are compared by tests/cli/compare_outputs.sh.
# Usage: cli_test.sh NATIVE-STEUER-CLI STEUER-CLI.JS
set -euo pipefail
native=$1 script=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# run_both NAME INPUT-FILE [ENV=VALUE...] -- ARGUMENTS...
run_both() {
  local name=$1 input=$2
  shift 2
  local environment=()
  while [[ $1 != -- ]]; do environment+=("$1"); shift; done
  shift
  local side
  for side in native node; do
    local command=("$native")
    [[ $side == node ]] && command=(node "$script")
    local status=0
    env -i PATH="$PATH" "${environment[@]}" "${command[@]}" "$@" <"$input" >"$work/$side.out" 2>"$work/$side.err" ||
      status=$?
    echo "$status" >"$work/$side.status"
  done
  for part in out err status; do
    if ! cmp -s "$work/native.$part" "$work/node.$part"; then
      echo "FAIL: $name: standard $part differs" >&2
      diff <(cat -A "$work/native.$part") <(cat -A "$work/node.$part") | head -10 >&2 || true
      failures=$((failures + 1))
      return
    fi
  done
  echo "ok: $name (status $(cat "$work/native.status"))"
}

: >"$work/empty"
printf '1500\r\n0\n\nM\xfcller\n1E309\n\t5\n\xef\xbb\xbf7\n1,5\n1.5\nlast' >"$work/mixed"
printf '\xef\xbb\xbf100\n' >"$work/bom"
{ head -c 40000 /dev/zero | tr '\0' 7; printf '\n100\n'; } >"$work/long"

run_both "lines, comma" "$work/mixed" -- --separator=, lohn
run_both "lines, point" "$work/mixed" -- --separator=. mwst
run_both "byte-order mark" "$work/bom" -- mwst
run_both "a line too long" "$work/long" -- lohn
run_both "arguments" "$work/empty" -- --separator=, lohn 1500 -- -5 abc
run_both "an argument too long" "$work/empty" -- mwst "$(head -c 40000 /dev/zero | tr '\0' 7)"
run_both "a separator of three bytes" "$work/mixed" -- --separator=․ lohn 1․5
run_both "help" "$work/empty" -- --help
run_both "version" "$work/empty" -- --version
run_both "no mode" "$work/empty" --
run_both "unknown mode" "$work/empty" -- brutto 5
run_both "unknown option" "$work/empty" -- --fast lohn
run_both "bad separator" "$work/empty" -- --separator=5 lohn
run_both "two-character separator" "$work/empty" -- --separator=ab lohn
# The separator from the locale, as each build's locale data give it.
# Names with a modifier (@euro) too, as the C library reads them.
for locale in C POSIX C.UTF-8 de_DE.UTF-8 de_AT en_US.UTF-8 en_GB fr_FR.UTF-8@euro de_DE@euro de_DE.UTF-8@euro \
  da_DK nl_NL ja_JP pt_BR xx_YY ""; do
  run_both "LANG=$locale" "$work/mixed" "LANG=$locale" -- lohn
done
run_both "LC_ALL before LANG" "$work/mixed" LC_ALL=de_DE.UTF-8 LANG=en_US.UTF-8 -- mwst
run_both "LC_NUMERIC before LANG" "$work/mixed" LC_NUMERIC=en_US.UTF-8 LANG=de_DE.UTF-8 -- mwst

# The list fixtures, and what a spreadsheet's lists can hold.
while IFS=$'\t' read -r name file mode _ options; do
  [[ -z $name || $name == \#* ]] && continue
  read -ra opts <<<"${options//$'\t'/ }"
  run_both "list $name" "$here/../data/lists/$file" -- "$mode" --table "${opts[@]}"
done <"$here/../data/lists/cases.tsv"
printf '\xff\xfeL\0o\0h\0n\0\n\0\x32\0\x30\0\x30\0\x30\0' >"$work/utf16"
run_both "list in UTF-16, lines" "$work/utf16" -- lohn
run_both "list of several files" "$work/empty" -- mwst --table "$here/../data/lists/prices.csv" \
  "$here/../data/lists/one-column.csv"
run_both "options after the mode" "$work/empty" -- mwst --separator=, 19,99 --table
run_both "a file that is not there" "$work/empty" -- lohn --table /nonexistent.csv

# A list shown at a terminal is written in UTF-8 by both; into a pipe (all
# of the above), in its own encoding.
for side in native node; do
  command="$native"
  [[ $side == node ]] && command="node $script"
  script -qec "$command --separator=, lohn --table $here/../data/lists/unicode-text-utf16le.txt" /dev/null \
    </dev/null >"$work/$side.terminal" || true  # its rows fail: status 1
done
if cmp -s "$work/native.terminal" "$work/node.terminal" && grep -q "Steuern" "$work/node.terminal"; then
  echo "ok: a list at a terminal"
else
  echo "FAIL: a list at a terminal differs, or is not UTF-8" >&2
  failures=$((failures + 1))
fi

# Typed at a terminal, or asked by a program that waits for each answer:
# every line is answered before the next one is sent.
coproc CLI { node "$script" mwst; }
for amount in 100 19,99 abc; do
  echo "$amount" >&"${CLI[1]}"
  read -r -t 10 answer <&"${CLI[0]}" || { echo "FAIL: no answer to $amount before the next line" >&2; exit 1; }
  echo "ok: answered $amount: $answer"
done
exec {CLI[1]}>&-
wait "$CLI_PID" || [[ $? -eq 1 ]]

[[ $failures -eq 0 ]] || { echo "$failures case(s) differ" >&2; exit 1; }
