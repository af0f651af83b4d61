#!/usr/bin/env bash
# Starts the program under Xvfb and saves a screenshot PNG of its screen.
# Usage: scripts/screenshot.sh [out.png] [program]   (after a build)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshot.png}
program=${2:-build/default/ui/steuer}
command -v import >/dev/null || { echo "needs ImageMagick (apt-get install imagemagick)"; exit 1; }
source scripts/xvfb.sh

start_xvfb 640x480x24
trap 'kill $app $XVFB_PID 2>/dev/null || true' EXIT
"$program" &
app=$!
wait_for_window "Steuerberechnung Kelvora"
sleep 0.5
mkdir -p "$(dirname "$out")"
import -window root -crop 420x360+180+100 "$out"
echo "saved $out"
