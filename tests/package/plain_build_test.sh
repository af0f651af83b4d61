#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A packager's plain build: configure without any option, build, install.
# It must not look for the tests' or benchmarks' dependencies (GoogleTest,
# Google Benchmark, MPFR, GMP, Qt Test; hidden from CMake here, and xcb) and must
# install exactly the files of the Debian package.
# Usage: tests/package/plain_build_test.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake -S . -B "$work/build" -G Ninja \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON \
  -DMPFR_LIBRARY=MPFR_LIBRARY-NOTFOUND -DGMP_LIBRARY=GMP_LIBRARY-NOTFOUND \
  >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "plain configure"; }
cache=$work/build/CMakeCache.txt
for looked_for in GTest_DIR benchmark_DIR Qt6Test_DIR __pkg_config_checked_XCB; do
  ! grep -q "^$looked_for:" "$cache" || fail "the plain build looked for $looked_for"
done
echo "ok: configured without the test and benchmark dependencies"

cmake --build "$work/build" >"$work/build.log" 2>&1 || { tail -40 "$work/build.log"; fail "plain build"; }
DESTDIR=$work/root cmake --install "$work/build" >/dev/null
(cd "$work/root" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$work/installed"
source "$work/build/identity.sh"
# Every file of the packages, below /usr/local (whose libraries
# GNUInstallDirs puts in lib/, and Debian's Python looks in its version's
# folder).
python_dir=$(/usr/bin/python3 -c 'import sys; print("lib/python%d.%d/dist-packages" % sys.version_info[:2])')
pyext=$(/usr/bin/python3 -c 'import sysconfig; print(sysconfig.get_config_var("EXT_SUFFIX"))')
# (lintian's overrides belong to the packages alone)
cut -f2 tests/package/installed_files.txt | grep -v '^share/lintian/' |
  sed "s|^|usr/local/|; s|@STEUER_APP_ID@|$STEUER_APP_ID|; s|@LIBDIR@|lib|; s|@CONFIG@|release|" |
  sed "s|@PYTHONDIR@|$python_dir|; s|@PYEXT@|$pyext|" | sort >"$work/expected"
diff -u "$work/expected" "$work/installed" || fail "installed files differ"
[[ $(LANG=C "$work/root/usr/local/bin/steuer-cli" mwst 100) == 20 ]] || fail "installed steuer-cli"
echo "ok: plain build installs the programs, the library and their files"
