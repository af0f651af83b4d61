#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds examples/ as a user would against an installed libsteuer: the C
# program with pkg-config, both with CMake's find_package(Steuer), then
# runs them. With BUILD, installs the library's two components from that
# build tree into a folder first; with --installed, uses what the system
# has (the Debian packages, in the package test).
# Usage: tests/libsteuer/examples_test.sh BUILD | --installed
set -euo pipefail
cd "$(dirname "$0")/../.."
examples=$PWD/examples
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

pkg_config=(pkg-config)
cmake_prefix=()
if [[ $1 != --installed ]]; then
  prefix=$work/usr
  for component in library development; do
    cmake --install "$1" --prefix "$prefix" --component "$component" >/dev/null
  done
  libdir=$(dirname "$(find "$prefix" -name steuer.pc)")
  export PKG_CONFIG_PATH=$libdir LD_LIBRARY_PATH=$(dirname "$libdir")
  # The .pc names the prefix it was built for; here it lies elsewhere.
  pkg_config=(pkg-config "--define-variable=prefix=$prefix")
  cmake_prefix=(-DCMAKE_PREFIX_PATH="$prefix")
fi

# shellcheck disable=SC2046
cc -std=c99 -Wall -Wextra -Werror "$examples/levies.c" $("${pkg_config[@]}" --cflags --libs steuer) \
  -o "$work/levies" || fail "levies.c with pkg-config"
got=$("$work/levies" 2000 750)
expected=$(printf '300\t170\t470\t23,5%% des Lohnes sind Abgaben\nkeine Steuern\t75\t75\t10%% des Lohnes sind Abgaben')
[[ $got == "$expected" ]] || fail "levies 2000 750 printed: $got"
echo "ok: levies.c built with pkg-config"

cmake -S "$examples" -B "$work/build" "${cmake_prefix[@]}" >/dev/null || fail "find_package(Steuer)"
cmake --build "$work/build" >/dev/null || fail "examples with find_package"
got=$(printf 'Artikel;Preis\nStift;2,50\nHeft;zwei\n' | "$work/build/vat_list" 2>"$work/err") && fail "vat_list: status 0 with a bad price"
[[ $got == $'Artikel;Preis;MwSt;Fehler\nStift;2,50;0,5;\nHeft;zwei;;\'zwei\' is not a valid floating point value.' ]] ||
  fail "vat_list printed: $got"
[[ $(cat "$work/err") == "2 rows, 1 failed" ]] || fail "vat_list said: $(cat "$work/err")"
"$work/build/levies" 1000 | grep -q "^100	90	190	19% des Lohnes sind Abgaben$" || fail "levies via find_package"
echo "ok: vat_list.cpp and levies.c built with find_package(Steuer)"

# The README's C example, as written.
bash tests/readme_example.sh c >"$work/readme.c"
# shellcheck disable=SC2046
cc -std=c99 -Wall -Wextra -Werror "$work/readme.c" $("${pkg_config[@]}" --cflags --libs steuer) -o "$work/readme" ||
  fail "the README's C example does not build"
[[ $("$work/readme") == "$(bash tests/readme_example.sh c text)" ]] || fail "the README's C example printed: $("$work/readme")"
echo "ok: the README's C example prints what the README says"
