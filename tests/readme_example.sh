#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints an example of README.md's "Use it from your program" as written:
# the first code block in LANGUAGE, or with "text" the block that follows
# it (what the example prints).
# Usage: tests/readme_example.sh LANGUAGE [text]
set -euo pipefail
cd "$(dirname "$0")/.."
block=$(awk -v language="$1" -v want="${2:-code}" '
  /^## Use it from your program/ { inside = 1; next }
  inside && /^## / { exit }
  !inside { next }
  state == "code" && /^```$/ { state = "after"; if (want == "code") exit; next }
  state == "text" && /^```$/ { exit }
  state == "code" && want == "code" { print; next }
  state == "text" { print; next }
  !state && $0 == "```" language { state = "code"; next }
  state == "after" && /^```text$/ { state = "text"; next }
' README.md)
[[ -n $block ]] || { echo "README.md shows no $1 example${2:+ output}" >&2; exit 1; }
printf '%s\n' "$block"
