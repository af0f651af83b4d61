#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The cross stage of the test command on its own (see stage_cross in
# scripts/stages.sh): arm64 and armhf builds and their tests under qemu.
# Usage: scripts/cross_test.sh [native-build-dir]   (default build/default)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stages.sh
stage_cross "${1:-build/default}"
