#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The same results on other CPUs, with Debian's cross compilers and
# qemu-user (no binfmt handler needed: CMake starts every program through
# the emulator):
#  - arm64: the calculations, steuer-cli and the window program; under qemu
#    the calculation tests, the steuer-cli tests and the window's offscreen
#    tests, then steuer-cli against the native x86 build over 1,000,000
#    generated amount texts, byte for byte; its Debian package, checked
#    against the native one and run under qemu;
#  - armhf (32-bit): the calculations and their tests.
# Usage: scripts/cross_test.sh [native-build-dir]   (default build/default)
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build/default}

bash scripts/setup.sh --cross

cmake --preset arm64 >/dev/null
cmake --build --preset arm64
ctest --preset arm64
bash tests/cli/compare_outputs.sh "$native/tests/amount_texts" 1000000 "$native/cli/steuer-cli" \
  "qemu-aarch64 -L / build/arm64/cli/steuer-cli"
bash tests/package/cross_package_test.sh build/arm64 "$native"

cmake --preset armhf >/dev/null
cmake --build --preset armhf
ctest --preset armhf
