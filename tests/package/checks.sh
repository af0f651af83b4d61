# SPDX-License-Identifier: MIT
# The checks every Debian package of the program gets, sourced by
# package_test.sh (native) and cross_package_test.sh (arm64). The caller
# defines fail and pass and sets work to a scratch folder.

# pack BUILD: cpack in a build folder; prints the package's path.
pack() {
  (cd "$1" && rm -f steuer_*.deb && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack in $1"; }
  ls "$1"/steuer_*_*.deb
}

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

# check_lintian DEB: errors and warnings fail; informational tags are not shown.
check_lintian() {
  local findings
  findings=$(lintian --fail-on error,warning "$1" 2>&1) || fail "lintian: $findings"
  pass "lintian: no errors or warnings"
}

# check_hardening ROOT: the programs unpacked below ROOT.
check_hardening() {
  bash tests/package/hardening_check.sh "$1/usr/bin/steuer" "$1/usr/bin/steuer-cli" || fail "hardening"
  pass "hardened: PIE, stack protector, RELRO, immediate binding, stack-clash probes, CET landing pads"
}

# check_reproducible DEB BUILD [CMAKE-ARGUMENT...]: the same commit built
# again, in another folder and at another time, gives the same bytes.
check_reproducible() {
  local deb=$1 build=$2 second=$work/second-build again first_hash second_hash build_type
  shift 2
  build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
  cmake -S . -B "$second" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" "$@" >"$work/second.log" 2>&1 &&
    cmake --build "$second" >>"$work/second.log" 2>&1 || { cat "$work/second.log" >&2; fail "second build"; }
  again=$(pack "$second")
  first_hash=$(sha256sum <"$deb" | cut -d' ' -f1) second_hash=$(sha256sum <"$again" | cut -d' ' -f1)
  if [[ $first_hash != "$second_hash" ]]; then
    diffoscope --text - "$deb" "$again" | head -100 >&2 || true
    # The packages hold stripped programs, whose build IDs alone may differ:
    # the cause is in what was stripped, so show where the programs differ.
    local program
    for program in cli/steuer-cli ui/steuer; do
      [[ -f $build/$program && -f $second/$program ]] || continue
      echo "== $program, unstripped:" >&2
      diffoscope --text - "$build/$program" "$second/$program" | head -150 >&2 || true
    done
    fail "two builds differ: $first_hash and $second_hash"
  fi
  pass "reproducible: both builds give sha256 $first_hash"
}
