#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web edition and serves its page on this computer only, with
# Python's http.server, until stopped with Ctrl+C.
# Usage: scripts/serve_web.sh [PORT]   (8000 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stages.sh

port=${1:-8000}
bash scripts/setup.sh --web
build_preset web >/dev/null
echo "The calculator: http://127.0.0.1:$port/ (Ctrl+C ends)"
exec python3 -m http.server --bind 127.0.0.1 --directory build/web/site "$port"
