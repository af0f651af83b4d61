#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The test command: installs what is missing, then runs every stage of
# scripts/stages.sh in turn: the release and sanitizer builds' tests, the
# release build's once more under load, the window's random walk, the
# Debian package (installed only in CI), the web edition with its browser
# tests, the cross builds under qemu, and the fuzz targets for a bounded
# time.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stages.sh

bash scripts/setup.sh
stage_tests default
stage_tests sanitize
stage_under_load
stage_monkey
stage_package build/default
stage_web build/default
stage_cross build/default
stage_fuzz "${STEUER_FUZZ_SECONDS:-60}"
