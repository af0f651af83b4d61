#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web edition and serves its page on this computer only, with the
# cache headers it wants (scripts/serve_site.py), until stopped with Ctrl+C.
# The build shows its progress; a failed build shows its errors and ends the
# script with its status.
# Usage: scripts/serve_web.sh [PORT]   (8000 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stages.sh

port=${1:-8000}
bash scripts/setup.sh --web
echo "Building the web edition (the first build takes a few minutes) ..."
if ! build_preset web; then
  echo "serve_web.sh: the web edition did not build; the errors are above" >&2
  exit 1
fi
exec /usr/bin/python3 scripts/serve_site.py build/web/site "$port"
