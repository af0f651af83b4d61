#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up of steuer against minimal Qt Widgets programs on a private Xvfb:
# time from exec to the first mapped window and peak RSS, medians of
# alternating runs, and their ratios.
# Usage: bench/startup/run.sh [runs] [build-dir]   (default 15, build/default)
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-15}
build=${2:-build/default}
[[ -x $build/bench/startup/startup_bench ]] || { echo "build first: cmake --build --preset default"; exit 1; }

source scripts/xvfb.sh

runtime=$(mktemp -d)
trap 'stop_services; rm -rf "$runtime"' EXIT
start_xvfb
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$runtime

for baseline in minimal_qt minimal_qt_text; do
  "$build/bench/startup/startup_bench" "$runs" "$build/ui/steuer" "$build/bench/startup/$baseline"
done
