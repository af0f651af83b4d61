# SPDX-License-Identifier: MIT
# The checks every Debian package of the program gets, sourced by
# package_test.sh (native) and cross_package_test.sh (arm64). The caller
# defines fail and pass and sets work to a scratch folder.

# packages_of BUILD: the packages cpack makes there, the programs' first;
# the Python module's where it is built (not in cross builds).
packages_of() {
  echo steuer libsteuer1 libsteuer-dev
  if grep -q '^STEUER_PYTHON:BOOL=ON' "$1/CMakeCache.txt"; then echo python3-steuer; fi
}

# pack BUILD: cpack in a build folder; prints the programs' package's path
# (the others lie beside it).
pack() {
  (cd "$1" && rm -f ./*.deb && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack in $1"; }
  ls "$1"/steuer_*_*.deb
}

# sibling DEB NAME: the package NAME made beside DEB.
sibling() { ls "$(dirname "$1")/$2"_*_*.deb; }

# check_relations DEB: the Qt and C++ libraries are required; what the
# program works without is recommended only.
check_relations() {
  local depends recommends
  depends=$(dpkg-deb -f "$1" Depends)
  tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' >"$work/depends"
  for needed in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
    grep -qxF "$needed" "$work/depends" || fail "Depends lacks $needed: $depends"
  done
  for optional in fonts-wine qt6-translations-l10n qt6-wayland; do
    ! grep -qxF "$optional" "$work/depends" || fail "Depends names $optional, which the program works without"
  done
  recommends=$(dpkg-deb -f "$1" Recommends)
  [[ $recommends == "fonts-wine, qt6-translations-l10n, qt6-wayland" ]] || fail "Recommends: $recommends"
  pass "Depends: $depends; Recommends: $recommends"
}

# check_lintian DEB: errors and warnings fail in any of the packages made
# with it; informational tags are not shown.
check_lintian() {
  local findings name names
  names=$(packages_of "$(dirname "$1")")
  for name in $names; do
    findings=$(lintian --fail-on error,warning "$(sibling "$1" "$name")" 2>&1) || fail "lintian $name: $findings"
  done
  pass "lintian: no errors or warnings in" $names
}

# check_hardening ROOT: the programs (and the library and Python module, if
# there) unpacked below ROOT.
check_hardening() {
  local library
  library=$(find "$1/usr/lib" -name 'libsteuer.so.*.*' -o -name '_steuer*.so' 2>/dev/null || true)
  # shellcheck disable=SC2086
  bash tests/package/hardening_check.sh "$1/usr/bin/steuer" "$1/usr/bin/steuer-cli" $library || fail "hardening"
  pass "hardened: PIE, stack protector, RELRO, immediate binding, stack-clash probes, CET landing pads"
}

# build_like BUILD FOLDER [CMAKE-ARGUMENT...]: the commit built anew in
# FOLDER, configured as BUILD for its packages; prints the programs' package.
build_like() {
  local build=$1 folder=$2 build_type prefix python
  shift 2
  build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
  prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:[A-Z]*=//p' "$build/CMakeCache.txt")
  python=$(sed -n 's/^STEUER_PYTHON:[A-Z]*=//p' "$build/CMakeCache.txt")
  cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSTEUER_PYTHON="$python" "$@" >"$folder.log" 2>&1 &&
    cmake --build "$folder" >>"$folder.log" 2>&1 || { cat "$folder.log" >&2; fail "build in $folder"; }
  pack "$folder"
}

# check_reproducible BUILD [CMAKE-ARGUMENT...]: the commit built twice
# more, in two other folders and at two times, gives the same bytes. Not
# BUILD's own packages: its objects may be older than an upgrade of the
# system's headers (apt keeps the files' packaged times, older still, so
# ninja sees no change), and then its debug information, and with it the
# programs' build IDs, differ from a fresh build's.
check_reproducible() {
  local build=$1 first second first_deb second_deb first_hash second_hash
  shift
  first=$work/first-build second=$work/second-build-in-a-longer-folder
  first_deb=$(build_like "$build" "$first" "$@") second_deb=$(build_like "$build" "$second" "$@")
  # One hash over the packages, in order.
  hashes() { local name; for name in $(packages_of "$2"); do sha256sum <"$(sibling "$1" "$name")"; done | sha256sum | cut -d' ' -f1; }
  first_hash=$(hashes "$first_deb" "$first") second_hash=$(hashes "$second_deb" "$second")
  if [[ $first_hash != "$second_hash" ]]; then
    local name
    for name in $(packages_of "$build"); do
      diffoscope --text - "$(sibling "$first_deb" "$name")" "$(sibling "$second_deb" "$name")" | head -100 >&2 || true
    done
    # The packages hold stripped programs, whose build IDs alone may differ:
    # the cause is in what was stripped, so show where the programs differ.
    local program
    for program in cli/steuer-cli ui/steuer libsteuer/libsteuer.so.1; do
      [[ -f $first/$program && -f $second/$program ]] || continue
      echo "== $program, unstripped:" >&2
      diffoscope --text - "$(readlink -f "$first/$program")" "$(readlink -f "$second/$program")" | head -150 >&2 || true
    done
    fail "two builds differ: $first_hash and $second_hash"
  fi
  pass "reproducible: both builds give the same" $(packages_of "$build") "(sha256 of them all: $first_hash)"
}
