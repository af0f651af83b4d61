#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Python module from the checkout as a user does, offline and
# with the system's setuptools (pip install --no-build-isolation .), into a
# virtual environment of its own, then runs the README's Python example as
# written there and checks what it prints.
# Usage: tests/python/pip_install_test.sh PYTHON
set -euo pipefail
cd "$(dirname "$0")/../.."
python=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$python" -m venv --system-site-packages "$work/venv" || fail "python3 -m venv"
# A copy of the sources, so that pip's build folder and metadata stay out
# of the checkout.
mkdir "$work/source"
git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$work/source" || fail "copying the checkout's files"
"$work/venv/bin/pip" install --no-build-isolation --no-index --quiet "$work/source" >"$work/pip.log" 2>&1 ||
  { tail -30 "$work/pip.log"; fail "pip install ."; }
echo "ok: pip install --no-build-isolation ."

# The README's example, as written, run in the copy of the checkout (whose
# files it reads), and what the README says it prints.
bash tests/readme_example.sh python >"$work/example.py" || fail "no Python example in the README"
bash tests/readme_example.sh python text >"$work/expected"
got=$(cd "$work/source" && "$work/venv/bin/python" "$work/example.py") || fail "the README's Python example failed"
[[ $got == "$(cat "$work/expected")" ]] || fail "the README's Python example printed: $got"
echo "ok: the README's Python example prints what the README says"
"$work/venv/bin/python" -c 'import steuer, sys; sys.exit(not steuer.__file__.startswith(sys.argv[1]))' "$work/venv" ||
  fail "steuer was not imported from the environment"
