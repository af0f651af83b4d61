#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Repeats the test suites until one fails, to find tests that pass or fail
# by chance. Each stage stops at its first failure and shows that test's
# output; the window tests' random walk gets a fresh seed per stage, printed
# here and in the test's output.
#   default  ctest --repeat until-fail:20, while stress-ng keeps every core busy
#   sanitize ctest --repeat until-fail:5
#   arm64    the cross build's suites under qemu, until-fail:20
#   armhf    the 32-bit cross build's suites under qemu, until-fail:5
# Usage: scripts/stress_tests.sh [STAGE...]   (all four by default)
# Builds what a stage needs first; the repetition counts can be overridden
# with STEUER_STRESS_REPEAT_<STAGE> (e.g. STEUER_STRESS_REPEAT_ARM64=3).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stages.sh

stages=("$@")
[[ ${#stages[@]} -gt 0 ]] || stages=(default sanitize arm64 armhf)

bash scripts/setup.sh
for stage in "${stages[@]}"; do
  case $stage in
    arm64 | armhf) bash scripts/setup.sh --cross ;;
  esac
done
command -v stress-ng >/dev/null || {
  echo "stress-ng is missing (bash scripts/setup.sh installs it)" >&2
  exit 1
}

load_pid=
stop_load() {
  if [[ -n $load_pid ]]; then
    kill "$load_pid" 2>/dev/null || true
    wait "$load_pid" 2>/dev/null || true
    load_pid=
  fi
}
trap stop_load EXIT

# run_stage NAME REPEAT: builds the preset and repeats its
# tests; on the first failure reports it and ends the script.
run_stage() {
  local name=$1 repeat=$2
  build_preset "$name" >/dev/null
  local seed=$((RANDOM * 32768 + RANDOM))
  local started=$SECONDS
  echo "== $name: every test up to $repeat times, monkey seed $seed"
  if ! STEUER_MONKEY_SEED=$seed ctest --preset "$name" --repeat "until-fail:$repeat" \
    --stop-on-failure; then
    echo "== $name: FAILED (monkey seed $seed; rerun a window test with STEUER_MONKEY_SEED=$seed)" >&2
    exit 1
  fi
  echo "== $name: passed $repeat repetitions in $((SECONDS - started)) s"
}

for stage in "${stages[@]}"; do
  case $stage in
    default)
      stress-ng --cpu "$(nproc)" --cpu-load 100 --quiet &
      load_pid=$!
      run_stage default "${STEUER_STRESS_REPEAT_DEFAULT:-20}"
      stop_load
      ;;
    sanitize) run_stage sanitize "${STEUER_STRESS_REPEAT_SANITIZE:-5}" ;;
    arm64) run_stage arm64 "${STEUER_STRESS_REPEAT_ARM64:-20}" ;;
    armhf) run_stage armhf "${STEUER_STRESS_REPEAT_ARMHF:-5}" ;;
    *)
      echo "unknown stage $stage (default, sanitize, arm64, armhf)" >&2
      exit 2
      ;;
  esac
done
echo "stress: all stages passed (${stages[*]}) in $SECONDS s"
