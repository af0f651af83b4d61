#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# steuer-cli's bash completion under bash-completion, as an interactive
# shell would run it: the modes and options, the separators, nothing after
# the mode, and file names after a redirection.
# Usage: completion_test.sh COMPLETION-FILE
set -euo pipefail
completion=$(realpath "$1")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
touch "$folder/figures.txt" "$folder/other.csv"
failures=0

# Prints the completions of LINE, the cursor at its end, one per line. The
# words are split as bash splits them: at blanks, and around "=".
complete_line() {
  LC_ALL=C LANG=C bash -c '
    source /usr/share/bash-completion/bash_completion
    source "$1"
    compopt() { :; }  # outside a real completion
    COMP_LINE=$2
    COMP_POINT=${#COMP_LINE}
    read -ra COMP_WORDS <<<"${COMP_LINE//=/ = }"
    [[ $COMP_LINE == *[\ =] ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _steuer_cli steuer-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}"' _ "$completion" "$1"
}

# expect LINE COMPLETIONS...
expect() {
  local line=$1 got want
  shift
  got=$(complete_line "$line" | sort | paste -sd' ')
  want=$(printf '%s\n' "$@" | sort | paste -sd' ')
  if [[ $got != "$want" ]]; then
    echo "FAIL: '$line' completes to '$got', expected '$want'" >&2
    failures=$((failures + 1))
  else
    echo "ok: '$line' -> '$got'"
  fi
}

all="--separator= --table --column= --delimiter= --thousands= --header --no-header --header-row= --encoding="
expect "steuer-cli " lohn mwst $all --help --version --
expect "steuer-cli --sep" --separator=
expect "steuer-cli m" mwst
expect "steuer-cli lohn "
expect "steuer-cli --separator=. mwst 5 "
expect "steuer-cli -- " lohn mwst
expect "steuer-cli -- --"
expect "steuer-cli --separator=" , .
expect "steuer-cli --separator " , .
expect "steuer-cli --separator=, " lohn mwst $all --help --version --
# After the mode: the long options, and with --table the files.
expect "steuer-cli lohn --ta" --table
expect "steuer-cli lohn 5 -- --"
expect "steuer-cli lohn --table $folder/o" "$folder/other.csv"
expect "steuer-cli --table mwst --column Preis $folder/f" "$folder/figures.txt"
expect "steuer-cli lohn --table --delimiter=" ";" , tab
expect "steuer-cli lohn --table --encoding " utf-8 utf-16le utf-16be windows-1252
expect "steuer-cli lohn --table --column=" 
expect "steuer-cli mwst < $folder/fi" "$folder/figures.txt"
expect "steuer-cli lohn 2000 > $folder/o" "$folder/other.csv"
[[ $failures -eq 0 ]]
