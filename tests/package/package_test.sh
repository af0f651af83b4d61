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

readonly id=de.kelvora.steuer
readonly title="Steuerberechnung Kelvora"
work=$(mktemp -d)
installed=false
cleanup() {
  kill "${app:-}" "${XVFB_PID:-}" 2>/dev/null || true
  if $installed; then apt-get remove -y -q steuer >/dev/null || true; fi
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

(cd "$build" && rm -f steuer_*.deb && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$build"/steuer_*_*.deb)
pass "built $(basename "$deb")"

dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort >"$work/files"
sort >"$work/expected" <<EXPECTED
usr/bin/steuer
usr/bin/steuer-cli
usr/share/applications/$id.desktop
usr/share/bash-completion/completions/steuer-cli
usr/share/doc/steuer/changelog.gz
usr/share/doc/steuer/copyright
usr/share/icons/hicolor/32x32/apps/$id.png
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/man/man1/steuer-cli.1.gz
usr/share/man/man1/steuer.1.gz
usr/share/metainfo/$id.metainfo.xml
EXPECTED
diff -u "$work/expected" "$work/files" || fail "package contents differ"
pass "package holds exactly the two programs, their desktop files, completion and documents"

# Errors and warnings fail; lintian's informational tags are not shown.
findings=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian: $findings"
pass "lintian: no errors or warnings"

depends=$(dpkg-deb -f "$deb" Depends)
tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' >"$work/depends"
for needed in fonts-wine qt6-translations-l10n libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
  grep -qxF "$needed" "$work/depends" || fail "Depends lacks $needed: $depends"
done
pass "Depends: $depends"
[[ $(dpkg-deb -f "$deb" Recommends) == qt6-wayland ]] || fail "Recommends is not qt6-wayland"
pass "Recommends: qt6-wayland"

dpkg-deb -x "$deb" "$work/root"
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
# pages and the changelog all give the project's version.
version=$(dpkg-deb -f "$deb" Version)
project_version=$(sed -n 's/^project(steuer VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[[ $version == "$project_version" ]] || fail "package version $version, project $project_version"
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

# The shell completion, where bash-completion loads it on demand: the modes
# and options, and nothing after the mode.
complete_words() {
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _steuer_cli; echo "${COMPREPLY[*]}"' \
    _ "$share/bash-completion/completions/steuer-cli" "$@"
}
[[ $(complete_words steuer-cli "") == "lohn mwst --separator --help --version --" ]] || fail "completion of the first word"
[[ $(complete_words steuer-cli --sep) == "--separator" ]] || fail "completion of --sep"
[[ $(complete_words steuer-cli m) == "mwst" ]] || fail "completion of m"
[[ -z $(complete_words steuer-cli lohn "") ]] || fail "completion after the mode"
pass "bash completion"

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
apt-get install -y -q "$deb" >/dev/null || fail "apt-get install $deb"
[[ $(command -v steuer) == /usr/bin/steuer ]] || fail "steuer not on PATH"
pass "installed with apt-get"

menu_command=$(sed -n 's/^Exec=//p' /usr/share/applications/$id.desktop)
expect_window $menu_command

expected=$(printf '300\t170\t470\t24\t23.5%% des Lohnes sind Abgaben')
got=$(LANG=C.UTF-8 steuer-cli lohn 2000)
[[ $got == "$expected" ]] || fail "steuer-cli lohn 2000 printed: $got"
pass "installed steuer-cli lohn 2000"

apt-get remove -y -q steuer >/dev/null || fail "apt-get remove steuer"
installed=false
[[ ! -e /usr/bin/steuer ]] || fail "/usr/bin/steuer left after removal"
pass "removed again"
