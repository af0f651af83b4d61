#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every source file names its licence in its first lines, and the C and C++
# sources are as clang-format (.clang-format) writes them, so that a diff
# shows only what changed.
# Usage: tests/source_style_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"
command -v clang-format >/dev/null || { echo "FAIL: clang-format is missing (scripts/setup.sh installs it)" >&2; exit 1; }
if [[ -d .git ]] && command -v git >/dev/null; then
  mapfile -t files < <(git ls-files -- ':!:tests/web/mutation/node_modules' ':!:bench/web/node_modules')
else
  mapfile -t files < <(find . -path ./build -prune -o -name node_modules -prune -o -type f -print | sed 's|^\./||')
fi
status=0
for f in "${files[@]}"; do
  case $f in
    *.cpp | *.h | *.c | *.js | *.mjs | *.py | *.sh | *.cmake | *.ts | *.css | CMakeLists.txt | */CMakeLists.txt)
      head -3 "$f" | grep -q "SPDX-License-Identifier: MIT" || { echo "FAIL: $f does not begin with its SPDX licence line" >&2; status=1; } ;;
  esac
done
mapfile -t sources < <(printf '%s\n' "${files[@]}" | grep -E '\.(cpp|h|c)$')
if ! clang-format --dry-run -Werror "${sources[@]}" 2>"${TMPDIR:-/tmp}/format.$$"; then
  grep -E "error:" "${TMPDIR:-/tmp}/format.$$" | cut -d: -f1 | sort -u | sed 's/^/FAIL: not as clang-format writes it: /' >&2
  status=1
fi
rm -f "${TMPDIR:-/tmp}/format.$$"
[[ $status -eq 0 ]] && echo "ok: ${#files[@]} files, ${#sources[@]} of them C and C++ as clang-format writes them"
exit $status
