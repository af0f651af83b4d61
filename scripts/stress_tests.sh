#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Repeats the test suites until one fails, to find tests that pass or fail
# by chance. Each stage stops at its first failure and shows that test's
# output; the window tests' random walk gets a fresh seed per stage, printed
# here and in the test's output.
#   default  ctest --repeat until-fail:20, while stress-ng keeps every core busy
#   desktop  the tests that start a desktop session (X, Wayland, screen
#            reader), four at a time, until-fail:20, while stress-ng keeps
#            every core busy and a build of the programs runs beside them
#   overload the desktop sessions of the release and the sanitizer builds,
#            until-fail:10 each, while stress-ng keeps every core eight
#            times over busy and a build runs beside them: a machine as
#            loaded as a busy CI host (overload-default, overload-sanitize:
#            one of the two)
#   command  the whole test command (.ci/run) in a fresh clone of HEAD,
#            once as it is, then again while stress-ng keeps every core
#            eight times over busy: the second run finds every build in
#            place, so the load falls on the tests, not on the compiler
#            (the package and cross stages' second builds still build)
#   mutation Stryker's mutants of the page's rules (web/site/page-logic.js)
#            against their node tests; its report names the survivors
#   sanitize ctest --repeat until-fail:5
#   arm64    the cross build's suites under qemu, until-fail:20
#   armhf    the 32-bit cross build's suites under qemu, until-fail:5
# Usage: scripts/stress_tests.sh [STAGE...]   (all but desktop, overload,
#        command and mutation by default)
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

load_pids=()
stop_load() {
  local pid
  for pid in "${load_pids[@]}"; do
    kill -- "-$pid" 2>/dev/null || kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  load_pids=()
}

# A build of the programs from scratch, over and over, in a folder of its
# own, as a developer's next build beside the tests.
start_build_load() {
  cmake -S . -B build/stress-load -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  setsid bash -c 'while :; do cmake --build build/stress-load --target clean >/dev/null
                    cmake --build build/stress-load >/dev/null 2>&1; done' &
  load_pids+=("$!")
}
trap stop_load EXIT

# run_stage NAME REPEAT [CTEST OPTION...]: builds the preset and repeats
# its tests; on the first failure reports it and ends the script. NAME is
# the preset, or "desktop" for the default preset's desktop sessions.
run_stage() {
  local name=$1 repeat=$2 preset=$1
  shift 2
  [[ $name == desktop ]] && preset=default
  [[ $name == overload-* ]] && preset=${name#overload-}
  build_preset "$preset" >/dev/null
  local seed=$((RANDOM * 32768 + RANDOM))
  local started=$SECONDS
  echo "== $name: every test up to $repeat times, monkey seed $seed"
  if ! STEUER_MONKEY_SEED=$seed ctest --preset "$preset" --repeat "until-fail:$repeat" \
    --stop-on-failure "$@"; then
    echo "== $name: FAILED (monkey seed $seed; rerun a window test with STEUER_MONKEY_SEED=$seed)" >&2
    exit 1
  fi
  echo "== $name: passed $repeat repetitions in $((SECONDS - started)) s"
}

for stage in "${stages[@]}"; do
  case $stage in
    default)
      stress-ng --cpu "$(nproc)" --cpu-load 100 --quiet &
      load_pids+=("$!")
      run_stage default "${STEUER_STRESS_REPEAT_DEFAULT:-20}"
      stop_load
      ;;
    desktop)
      build_preset default >/dev/null
      stress-ng --cpu "$(nproc)" --cpu-load 100 --quiet &
      load_pids+=("$!")
      start_build_load
      run_stage desktop "${STEUER_STRESS_REPEAT_DESKTOP:-20}" -L desktop-session -j4
      stop_load
      ;;
    overload | overload-default | overload-sanitize)
      presets=(default sanitize)
      [[ $stage == overload ]] || presets=("${stage#overload-}")
      for preset in "${presets[@]}"; do build_preset "$preset" >/dev/null; done
      stress-ng --cpu "$((8 * $(nproc)))" --cpu-load 100 --quiet &
      load_pids+=("$!")
      start_build_load
      for preset in "${presets[@]}"; do
        run_stage "overload-$preset" "${STEUER_STRESS_REPEAT_OVERLOAD:-10}" -L desktop-session -j2
      done
      stop_load
      ;;
    command)
      clone=$(mktemp -d)/steuer
      git clone -q . "$clone"
      echo "== command: unloaded, in $clone"
      (cd "$clone" && CI=true bash .ci/run)
      stress-ng --cpu "$((8 * $(nproc)))" --cpu-load 100 --quiet &
      load_pids+=("$!")
      echo "== command: again, with stress-ng at $((8 * $(nproc))) beside it"
      started=$SECONDS
      (cd "$clone" && CI=true bash .ci/run)
      stop_load
      echo "== command: passed under load in $((SECONDS - started)) s"
      rm -rf "$(dirname "$clone")"
      ;;
    mutation)
      npm ci --prefix tests/web/mutation --no-audit --no-fund --loglevel=error
      tests/web/mutation/node_modules/.bin/stryker run tests/web/mutation/stryker.config.json
      ;;
    sanitize) run_stage sanitize "${STEUER_STRESS_REPEAT_SANITIZE:-5}" ;;
    arm64) run_stage arm64 "${STEUER_STRESS_REPEAT_ARM64:-20}" ;;
    armhf) run_stage armhf "${STEUER_STRESS_REPEAT_ARMHF:-5}" ;;
    *)
      echo "unknown stage $stage (default, desktop, overload[-default|-sanitize], command, mutation, sanitize, arm64, armhf)" >&2
      exit 2
      ;;
  esac
done
echo "stress: all stages passed (${stages[*]}) in $SECONDS s"
