# SPDX-License-Identifier: MIT
# Sourced: every stage of the test command (scripts/test.sh), each one a
# function, so that the test command, the stress runs and the cross test
# run the very same steps. Run from the project's root.
#   stage_tests PRESET      build the preset, run each of its tests once
#   stage_under_load        every test of the release build once more while
#                           stress-ng keeps every core busy
#   stage_monkey            the window's random walk with a fresh seed, under
#                           the sanitizers
#   stage_package NATIVE    the Debian package from a native build, and a
#                           packager's plain build
#   stage_web NATIVE        the web edition: steuer-cli under node against the
#                           native build, the page in headless Chromium (ctest)
#   stage_cross NATIVE      arm64 and armhf cross builds under qemu
#   stage_fuzz SECONDS      both fuzz targets

# build_preset PRESET: configures and builds it.
build_preset() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1"
}

stage_tests() {
  build_preset "$1"
  ctest --preset "$1" -j2
}

# A test that depends on timing fails here, not by chance later.
stage_under_load() {
  STEUER_STRESS_REPEAT_DEFAULT=1 bash scripts/stress_tests.sh default
}

# The seed is printed on failure.
stage_monkey() {
  QT_QPA_PLATFORM=offscreen STEUER_MONKEY_SEED=$((RANDOM * 32768 + RANDOM)) \
    build/sanitize/tests/CalculatorTest -silent monkey
}

stage_package() {
  bash tests/package/package_test.sh "$1"
  bash tests/package/plain_build_test.sh
}

# The web edition (build/web), its tests registered with ctest
# (tests/web): steuer-cli under node against the native build over
# 1,000,000 generated amount texts and case by case (options, locales,
# statuses, lists), byte for byte; then the page in Debian's Chromium,
# headless, with axe-core from npm. The native build must be there.
stage_web() {
  local native=$1
  bash scripts/setup.sh --web
  cmake --preset web -DSTEUER_NATIVE_BUILD="$PWD/$native" >/dev/null
  cmake --build --preset web
  ctest --preset web
}

# The same results on other CPUs, with Debian's cross compilers and
# qemu-user (no binfmt handler needed: CMake starts every program through
# the emulator):
#  - arm64: the calculations, steuer-cli and the window program; under qemu
#    the calculation tests, the steuer-cli tests and the window's offscreen
#    tests, then steuer-cli against the native build over 1,000,000
#    generated amount texts, byte for byte; its Debian package, checked
#    against the native one and run under qemu;
#  - armhf (32-bit): the calculations and their tests.
stage_cross() {
  local native=$1
  bash scripts/setup.sh --cross
  build_preset arm64
  ctest --preset arm64
  bash tests/cli/compare_outputs.sh "$native/tests/amount_texts" 1000000 "$native/cli/steuer-cli" \
    "qemu-aarch64 -L / build/arm64/cli/steuer-cli"
  bash tests/package/cross_package_test.sh build/arm64 "$native"
  build_preset armhf
  ctest --preset armhf
}

stage_fuzz() {
  bash scripts/fuzz.sh "$1"
}
