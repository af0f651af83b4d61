#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The arm64 package from the arm64 cross build: its control fields, the same
# files as the native package, lintian, hardening, a second build in
# another folder giving the same bytes, and the packaged programs under
# qemu: steuer-cli computes, steuer starts on the offscreen platform and
# stays up until it is stopped.
# Usage: tests/package/cross_package_test.sh ARM64-BUILD NATIVE-BUILD
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "$1") native=$(realpath "$2")
work=$(mktemp -d)
app=
cleanup() {
  [[ -z $app ]] || kill "$app" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "ok: arm64: $*"; }
source tests/package/checks.sh

deb=$(pack "$build")
[[ $deb == */steuer_*_arm64.deb ]] || fail "no steuer_<version>_arm64.deb: $deb"
native_deb=$(ls "$native"/steuer_*_amd64.deb 2>/dev/null) || native_deb=$(pack "$native")
pass "built $(basename "$deb")"

field() { dpkg-deb -f "$1" "$2"; }
[[ $(field "$deb" Architecture) == arm64 ]] || fail "Architecture $(field "$deb" Architecture)"
for name in Package Version Section Maintainer Recommends Homepage; do
  [[ $(field "$deb" $name) == "$(field "$native_deb" $name)" ]] || fail "$name differs from the native package's"
done
check_relations "$deb"

files() { dpkg-deb -c "$1" | awk '{ sub(/^\.\//, "", $6); print $1, $6 }' | sort; }
diff -u <(files "$native_deb") <(files "$deb") || fail "the files differ from the native package's"
pass "the same files, with the same modes, as $(basename "$native_deb")"

check_lintian "$deb"
# The programs with the library they compute through, as installing both gives them.
for name in steuer libsteuer1; do dpkg-deb -x "$(sibling "$deb" "$name")" "$work/root"; done
check_hardening "$work/root"

check_reproducible "$build" --toolchain "$PWD/cmake/toolchains/aarch64-linux-gnu.cmake"

qemu=(qemu-aarch64 -L / -E "LD_LIBRARY_PATH=$work/root/usr/lib/aarch64-linux-gnu")
expected=$(printf '300\t170\t470\t24\t23,5%% des Lohnes sind Abgaben')
got=$(LANG=de_DE.UTF-8 "${qemu[@]}" "$work/root/usr/bin/steuer-cli" lohn 2000)
[[ $got == "$expected" ]] || fail "packaged steuer-cli lohn 2000 printed: $got"
pass "packaged steuer-cli lohn 2000"

# The offscreen platform says when the window is shown; then the program
# must still be running, and end only when it is told to.
log=$work/steuer.log
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work LANG=de_DE.UTF-8 "${qemu[@]}" "$work/root/usr/bin/steuer" 2>"$log" &
app=$!
for _ in $(seq 1200); do
  grep -q "propagateSizeHints" "$log" && break
  kill -0 "$app" 2>/dev/null || fail "packaged steuer ended by itself: $(cat "$log")"
  sleep 0.1
done
grep -q "propagateSizeHints" "$log" || fail "packaged steuer showed no window within 120 s"
kill -0 "$app" 2>/dev/null || fail "packaged steuer ended after showing its window"
kill -TERM "$app"
status=0
wait "$app" || status=$?
app=
[[ $status -eq 143 ]] || fail "packaged steuer ended with status $status, not by the signal"
pass "packaged steuer shows its window under qemu and runs until it is stopped"
