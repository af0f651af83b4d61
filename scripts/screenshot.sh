#!/usr/bin/env bash
# Starts the program under Xvfb and saves a screenshot PNG of its screen.
# Usage: scripts/screenshot.sh [out.png] [program]   (after a build)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshot.png}
program=${2:-build/default/ui/steuer}
command -v import >/dev/null || { echo "needs ImageMagick (apt-get install imagemagick)"; exit 1; }

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 640x480x24 -noreset -nolisten tcp &
xvfb=$!
trap 'kill $app $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
"$program" &
app=$!
for _ in $(seq 100); do xwininfo -root -tree | grep -q '"Steuerberechnung Kelvora"' && break; sleep 0.1; done
sleep 0.5
mkdir -p "$(dirname "$out")"
import -window root -crop 420x360+180+100 "$out"
echo "saved $out"
