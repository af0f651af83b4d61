#!/usr/bin/env bash
# Start-up of steuer against minimal Qt Widgets programs on a private Xvfb:
# time from exec to the first mapped window and peak RSS, medians of
# alternating runs, and their ratios.
# Usage: bench/startup/run.sh [runs] [build-dir]   (default 15, build/default)
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-15}
build=${2:-build/default}
[[ -x $build/bench/startup/startup_bench ]] || { echo "build first: cmake --build --preset default"; exit 1; }

runtime=$(mktemp -d)
display=:$((60 + RANDOM % 20))
# -noreset keeps the server's resources (Xft.dpi) between clients.
Xvfb "$display" -screen 0 1024x768x24 -noreset -nolisten tcp 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$runtime"' EXIT
export DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$runtime
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

for baseline in minimal_qt minimal_qt_text; do
  "$build/bench/startup/startup_bench" "$runs" "$build/ui/steuer" "$build/bench/startup/$baseline"
done
