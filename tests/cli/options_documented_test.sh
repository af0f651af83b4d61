#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The options steuer-cli lists in its help are those the manual page, the
# README and the bash completion name, no more and no fewer.
# Usage: options_documented_test.sh STEUER-CLI SOURCE-DIR [LAUNCHER...]
set -euo pipefail
cli=("${@:3}" "$1")
source=$2
failures=0
options=$("${cli[@]}" --help | sed -n 's/^  \(-., \)\{0,1\}\(--[a-z][a-z-]*\).*/\2/p' | sort -u)
[[ -n $options ]] || { echo "FAIL: no options in --help" >&2; exit 1; }

# check WHAT PATTERN < TEXT: the long options TEXT names, by PATTERN's match.
check() {
  local what=$1 named
  named=$(grep -o -- "$2" | sed 's/\\-/-/g' | sort -u)
  if [[ $named != "$options" ]]; then
    echo "FAIL: $what names" $named "; --help lists" $options >&2
    failures=$((failures + 1))
  else
    echo "ok: $what names" $options
  fi
}
check "the manual page" '\\-\\-[a-z][a-z\\-]*[a-z]' <"$source/data/steuer-cli.1.in"
# The README's section on the command line (the rest names cmake's options).
sed -n '/^## Command line/,/^## [^C]/p' "$source/README.md" | check "the README" '--[a-z][a-z-]*[a-z]'
check "the completion" '--[a-z][a-z-]*[a-z]' <"$source/data/steuer-cli.bash"

# The captions that name the amounts' column: every one --help prints is
# in the manual page and the README.
captions=$("${cli[@]}" --help | sed -n '/^ *lohn: "/,/^  --delimiter/p' | grep -o '"[^"]*"' | tr -d '"')
[[ -n $captions ]] || { echo "FAIL: no captions in --help" >&2; exit 1; }
manual=$(sed 's/\\-/-/g' "$source/data/steuer-cli.1.in" | tr '\n' ' ')
readme=$(sed -n '/^## Command line/,/^## [^C]/p' "$source/README.md" | tr '\n' ' ' | tr -s ' ')
while IFS= read -r caption; do
  for text in manual readme; do
    if [[ ${!text} != *"$caption"* ]]; then
      echo "FAIL: the $text does not name the caption \"$caption\"" >&2
      failures=$((failures + 1))
    fi
  done
done <<<"$captions"
echo "ok: $(wc -l <<<"$captions") captions named"
[[ $failures -eq 0 ]]
