#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The manual page is the reference of the C interface: it declares every
# function steuer.h declares, with the same parameters, none that it does
# not, and renders without warnings.
# Usage: tests/libsteuer/reference_test.sh HEADER MANUAL_PAGE
set -euo pipefail
header=$1 page=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Each declaration on one line, blanks squeezed and none beside a "*":
# "type*name(parameters);"
declarations() {
  tr '\n' ' ' | grep -o '[a-z_0-9 ]*[* ]*steuer_[a-z_0-9]*([^)]*);' | sed 's/  */ /g; s/ *\* */*/g; s/^ //'
}
sed 's|/\*.*\*/||' "$header" | grep -v '^ *\(#\|typedef\)' | declarations | sort >"$work/header"
groff -man -Tutf8 -P-cbou "$page" 2>/dev/null | sed -n '/^SYNOPSIS/,/^DESCRIPTION/p' | declarations | sort >"$work/page"
[[ -s $work/header ]] || { echo "FAIL: no declarations read from $header" >&2; exit 1; }
diff -u "$work/header" "$work/page" || { echo "FAIL: the manual page's synopsis and steuer.h differ" >&2; exit 1; }
warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
[[ -z $warnings ]] || { echo "FAIL: $warnings" >&2; exit 1; }
echo "ok: $(wc -l <"$work/header") functions in the header and the manual page alike"
