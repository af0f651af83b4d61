#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The test command: installs what is missing, then runs every stage of
# scripts/stages.sh in turn, each under a banner: the release and sanitizer
# builds' tests, the release build's once more under load, the window's
# random walk, the Debian package (installed only in CI), the web edition
# with its browser tests, the cross builds under qemu, and the fuzz targets
# for a bounded time. A failure names its stage and the command that runs
# that stage again.
# Usage: scripts/test.sh [STAGE...]   (all by default: default sanitize load
#        monkey package web cross fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stages.sh

all=(default sanitize load monkey package web cross fuzz)
stages=("$@")
[[ ${#stages[@]} -gt 0 ]] || stages=("${all[@]}")
for stage in "${stages[@]}"; do
  [[ " ${all[*]} " == *" $stage "* ]] || { echo "unknown stage $stage (${all[*]})" >&2; exit 2; }
done

current=setup
report() {
  local status=$?
  [[ $status -eq 0 ]] && return
  echo >&2
  echo "== FAILED in stage \"$current\" (status $status); run that stage again with:" >&2
  echo "==   bash scripts/test.sh $current" >&2
}
trap report EXIT

started=$SECONDS
bash scripts/setup.sh
for stage in "${stages[@]}"; do
  current=$stage
  echo
  echo "== stage $stage ($(date +%T))"
  began=$SECONDS
  case $stage in
    default | sanitize) stage_tests "$stage" ;;
    load) stage_under_load ;;
    monkey) stage_monkey ;;
    package) stage_package build/default ;;
    web) stage_web build/default ;;
    cross) stage_cross build/default ;;
    fuzz) stage_fuzz "${STEUER_FUZZ_SECONDS:-60}" ;;
  esac
  echo "== stage $stage passed in $((SECONDS - began)) s"
done
echo
echo "== all stages passed (${stages[*]}) in $((SECONDS - started)) s"
