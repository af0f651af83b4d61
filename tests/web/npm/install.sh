#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the npm package's tarball into a new, empty project, as a user
# would (npm install, offline: the tarball needs nothing from the
# registry), with the tests that run there beside it, and bundles the
# README's example with Debian's esbuild as a web page would.
# Usage: tests/web/npm/install.sh PROJECT TARBALL
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
project=$1 tarball=$(realpath "$2")
rm -rf "$project"
mkdir -p "$project"
cd "$project"
npm init --yes >/dev/null
npm pkg set type=module
npm install --offline --no-audit --no-fund --loglevel=error "$tarball"
[[ -f node_modules/steuer/index.js && -f node_modules/steuer/steuer-wasm.js ]] || {
  echo "FAIL: the package installed no module" >&2
  exit 1
}
cp "$here"/*.mjs "$here"/consumer.ts "$here"/tsconfig.json "$here"/browser.html "$here/../../common/data_tables.mjs" .
bash "$here/../../readme_example.sh" js >readme.mjs
bash "$here/../../readme_example.sh" js text >readme.expected
# And as a web page's code through a bundler: the module and its
# WebAssembly in one file.
esbuild readme.mjs --bundle --format=esm --target=es2022 --log-level=warning --outfile=bundled/readme.js
echo "ok: $(basename "$tarball") installed into an empty project"
