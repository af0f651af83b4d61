#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from a built tree and checks it: its files, its
# dependencies, the desktop entry, the AppStream metadata, the icons and the
# manual pages, and that the built program maps its window under Xvfb.
# With CI=true, as root (a throwaway machine), it also installs the package
# with apt-get, starts the installed program the way the desktop menu does,
# runs the installed steuer-cli and removes the package again. Anywhere else
# it installs nothing.
# Usage: tests/package/package_test.sh [build-dir]   (default build/default)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build/default}")
source scripts/xvfb.sh
source tests/package/checks.sh
source "$build/identity.sh"

readonly id=$STEUER_APP_ID
readonly title=$STEUER_WINDOW_TITLE
work=$(mktemp -d)
installed=false
cleanup() {
  kill "${app:-}" 2>/dev/null || true
  stop_services
  if $installed; then apt-get purge -y -q "${packages[@]}" >/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "ok: $*"; }

# Starts a command under Xvfb and waits for the main window's exact title.
expect_window() {
  "$@" &
  app=$!
  wait_for_window "$title" || fail "$* mapped no window \"$title\""
  kill "$app" && wait "$app" 2>/dev/null || true
  pass "$* maps \"$title\""
}

deb=$(pack "$build")
read -ra packages <<<"$(packages_of "$build" | tr '\n' ' ')"
pass "built $(cd "$build" && ls ./*.deb | sed 's|^\./||' | tr '\n' ' ')"

# The files every install holds, below its prefix (/usr here), package by
# package; the library where Debian puts it for this architecture.
libdir=lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)
config=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt" | tr '[:upper:]' '[:lower:]')
pyext=$(/usr/bin/python3 -c 'import sysconfig; print(sysconfig.get_config_var("EXT_SUFFIX"))')
for name in "${packages[@]}"; do
  dpkg-deb -c "$(sibling "$deb" "$name")" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort >"$work/files"
  awk -F'\t' -v name="$name" '$1 == name { print $2 }' tests/package/installed_files.txt |
    sed "s|^|usr/|; s|@STEUER_APP_ID@|$id|; s|@LIBDIR@|$libdir|; s|@CONFIG@|$config|" |
    sed "s|@PYTHONDIR@|lib/python3/dist-packages|; s|@PYEXT@|$pyext|" | sort >"$work/expected"
  diff -u "$work/expected" "$work/files" || fail "$name: package contents differ"
done
pass "steuer holds the two programs, their desktop files, completion and documents; libsteuer1 the library; libsteuer-dev its header, link, pkg-config and CMake files and manual page; python3-steuer the module"
[[ $(dpkg-deb -f "$(sibling "$deb" libsteuer-dev)" Depends) == "libsteuer1 (= $(dpkg-deb -f "$deb" Version))" ]] ||
  fail "libsteuer-dev Depends: $(dpkg-deb -f "$(sibling "$deb" libsteuer-dev)" Depends)"
dpkg-deb -f "$deb" Depends | grep -qF "libsteuer1 (= $(dpkg-deb -f "$deb" Version))" ||
  fail "steuer Depends: $(dpkg-deb -f "$deb" Depends)"

# The symbols file names exactly what the library exports, each at its
# version node.
dpkg-deb -e "$(sibling "$deb" libsteuer1)" "$work/control"
diff -u <(objdump -T "$build/libsteuer/libsteuer.so.1" | awk 'NF > 1 && $(NF-1) ~ /^STEUER_/ { print $NF "@" $(NF-1) }' | sort) \
  <(awk '/^ / { print $1 }' "$work/control/symbols" | sort) || fail "libsteuer1's symbols file and the library's exports differ"
grep -q "^libsteuer 1 libsteuer1" "$work/control/shlibs" || fail "libsteuer1's shlibs: $(cat "$work/control/shlibs")"
pass "libsteuer1's symbols file and shlibs match the library"

check_lintian "$deb"
check_relations "$deb"
# No placeholder links: a home page only where the build names one.
if [[ -z $(sed -n 's/^STEUER_HOMEPAGE:[A-Z]*=//p' "$build/CMakeCache.txt") ]]; then
  [[ -z $(dpkg-deb -f "$deb" Homepage) ]] || fail "Homepage without a home page"
  ! dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/metainfo/$id.metainfo.xml | grep -q "<url\|<screenshot" ||
    fail "metainfo links without a home page"
  pass "no home page or screenshot links without a home page"
fi

for name in "${packages[@]}"; do dpkg-deb -x "$(sibling "$deb" "$name")" "$work/root"; done
# The programs compute through the packaged library.
for program in steuer steuer-cli; do
  readelf -d "$work/root/usr/bin/$program" | grep -q "NEEDED.*\[libsteuer\.so\.1\]" ||
    fail "$program does not link libsteuer.so.1"
done
share=$work/root/usr/share
desktop-file-validate "$share/applications/$id.desktop" || fail "desktop entry"
grep -qx "Name=Steuerberechnung" "$share/applications/$id.desktop" || fail "desktop entry name"
pass "desktop entry valid"
appstreamcli validate --no-net --pedantic "$share/metainfo/$id.metainfo.xml" >/dev/null ||
  fail "metainfo: $(appstreamcli validate --no-net --pedantic "$share/metainfo/$id.metainfo.xml")"
pass "metainfo valid"

# The licence: Debian's machine-readable format with LICENSE's own text.
copyright=$share/doc/steuer/copyright
head -1 "$copyright" | grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
  fail "copyright is not in the machine-readable format"
grep -qx "License: Expat" "$copyright" || fail "copyright names no Expat (MIT) licence"
diff <(sed -n '/^Permission/,$p' LICENSE | sed '/^$/d') \
  <(sed -n '/^ Permission/,$p' "$copyright" | sed 's/^ //; /^\.$/d') || fail "copyright's licence text differs from LICENSE"
grep -q "<project_license>MIT</project_license>" "$share/metainfo/$id.metainfo.xml" || fail "metainfo project_license"
pass "copyright file and metainfo carry the MIT licence"

# One version everywhere: the package, the metainfo release, the manual
# pages and the changelog all give the version the built programs report.
version=$(dpkg-deb -f "$deb" Version)
read -r _ built_version < <("$build/cli/steuer-cli" --version)
[[ $version == "$built_version" ]] || fail "package version $version, the build's $built_version"
grep -q "<release version=\"$version\"" "$share/metainfo/$id.metainfo.xml" || fail "metainfo release"
for page in steuer steuer-cli; do
  zcat "$share/man/man1/$page.1.gz" | head -1 | grep -qF "\"steuer $version\"" || fail "man page $page version"
done
zcat "$share/doc/steuer/changelog.gz" | head -1 | grep -qF "steuer ($version)" || fail "changelog version"
pass "version $version in the package, metainfo, manual pages and changelog"
file "$share/icons/hicolor/32x32/apps/$id.png" | grep -q "PNG image data, 32 x 32" || fail "32x32 icon"
rsvg-convert -w 128 "$share/icons/hicolor/scalable/apps/$id.svg" >/dev/null || fail "scalable icon"
pass "icons"
for page in steuer steuer-cli; do
  warnings=$(zcat "$share/man/man1/$page.1.gz" | groff -man -Tutf8 -ww -z 2>&1)
  [[ -z $warnings ]] || fail "man page $page: $warnings"
done
pass "man pages render without warnings"

# Hardened as Debian's own packages. hardening-check cannot confirm two
# things on Debian 12: control-flow protection, as glibc's start files carry
# no IBT/SHSTK note and so no program linked here gets one (the code has its
# endbr64 landing pads, checked below), and fortified functions, as every
# call that could be fortified has a size the compiler proves safe or one it
# cannot know. Its stack-clash check looks only for probing loops, not for
# the unrolled probes GCC writes, which are checked below.
check_hardening "$work/root"

# No build folder in any installed file.
if grep -rlF -e "$build" -e "$PWD" "$work/root"; then fail "a build path is recorded in the files above"; fi
pass "no build path in the installed files"

# The shell completion, where bash-completion loads it on demand.
bash tests/package/completion_test.sh "$share/bash-completion/completions/steuer-cli" >/dev/null ||
  fail "bash completion: $(bash tests/package/completion_test.sh "$share/bash-completion/completions/steuer-cli" 2>&1 | grep FAIL)"
pass "bash completion"

check_reproducible "$build"

runtime=$(mktemp -d -p "$work")
export XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=xcb
start_xvfb
expect_window "$build/ui/steuer"

if [[ ${CI:-} != true || $(id -u) -ne 0 ]]; then
  echo "not installing the package (only with CI=true as root)"
  exit 0
fi

export DEBIAN_FRONTEND=noninteractive
installed=true
debs=()
for name in "${packages[@]}"; do debs+=("$(sibling "$deb" "$name")"); done
apt-get install -y -q "${debs[@]}" >/dev/null || fail "apt-get install ${debs[*]}"
[[ $(command -v steuer) == /usr/bin/steuer ]] || fail "steuer not on PATH"
pass "installed ${packages[*]} with apt-get"
bash tests/package/hardening_check.sh /usr/bin/steuer /usr/bin/steuer-cli >/dev/null || fail "installed programs' hardening"
pass "installed programs hardened"

menu_command=$(sed -n 's/^Exec=//p' /usr/share/applications/$id.desktop)
expect_window $menu_command

expected=$(printf '300\t170\t470\t24\t23.5%% des Lohnes sind Abgaben')
got=$(LANG=C.UTF-8 steuer-cli lohn 2000)
[[ $got == "$expected" ]] || fail "steuer-cli lohn 2000 printed: $got"
pass "installed steuer-cli lohn 2000"

bash tests/libsteuer/examples_test.sh --installed || fail "examples against the installed packages"
pass "examples built against libsteuer-dev with pkg-config and find_package"
if [[ " ${packages[*]} " == *" python3-steuer "* ]]; then
  got=$(cd / && /usr/bin/python3 -c 'import steuer; print(steuer.__file__, steuer.wage_levies("2000").share_text)')
  [[ $got == "/usr/lib/python3/dist-packages/steuer/__init__.py 23.5% des Lohnes sind Abgaben" ]] ||
    fail "installed python3-steuer: $got"
  pass "installed python3-steuer imports and computes"
fi

apt-get purge -y -q "${packages[@]}" >/dev/null || fail "apt-get purge ${packages[*]}"
installed=false
for file in /usr/bin/steuer /usr/include/steuer.h "/usr/$libdir/libsteuer.so.1"; do
  [[ ! -e $file ]] || fail "$file left after removal"
done
for name in "${packages[@]}"; do
  ! dpkg -s "$name" >/dev/null 2>&1 || fail "$name still known to dpkg after its purge"
done
pass "purged again, nothing left"
