#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the release and the sanitizer builds, runs
# every test in both and the release build's once more under load, checks
# the Debian package (installing it only in CI), then fuzzes the
# calculations for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
for preset in default sanitize; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset" -j2
done
# Every test of the release build once more while stress-ng keeps every core
# busy: a test that depends on timing fails here, not by chance later.
STEUER_STRESS_REPEAT_DEFAULT=1 bash scripts/stress_tests.sh default
# The window's monkey test once more with a fresh seed (printed on failure).
QT_QPA_PLATFORM=offscreen STEUER_MONKEY_SEED=$((RANDOM * 32768 + RANDOM)) \
  build/sanitize/tests/CalculatorTest -silent monkey
bash tests/package/package_test.sh build/default
bash tests/package/plain_build_test.sh
bash scripts/cross_test.sh build/default
bash scripts/fuzz.sh "${STEUER_FUZZ_SECONDS:-60}"
