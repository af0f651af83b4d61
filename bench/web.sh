#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The web edition's speed and size, each as a ratio or a figure measured in
# this run (never a threshold):
#  - ParseAmount and CalcWageLevies of the portable arithmetic: the same
#    loop (bench/LoopBench.cpp) natively and under node, alternately, the
#    best of three runs each;
#  - what a first visit transfers: every file the page and its service
#    worker fetch (the worker's list in sw.js, and sw.js), gzip-compressed,
#    as a server that compresses sends it; the icons for installing are
#    fetched only when the page is installed;
#  - from navigation to the first possible calculation in headless Chromium,
#    against the load of the same index.html without its scripts
#    (bench/web/first_calculation.py);
#  - Lighthouse's scores (npm, run against Debian's Chromium).
# Usage: bench/web.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stages.sh
bash scripts/setup.sh
bash scripts/setup.sh --web
build_preset default >/dev/null
build_preset web >/dev/null

echo "== portable arithmetic, ns per text: native, node, ratio"
for _ in 1 2 3; do
  build/default/bench/loop_bench | sed 's/^/native /'
  node build/web/bench/loop_bench.js | sed 's/^/node /'
done | awk '
  { key = $1 " " $2; if (!(key in best) || $3 < best[key]) best[key] = $3 }
  END {
    for (i = 1; i <= 2; ++i) {
      name = i == 1 ? "ParseAmount" : "CalcWageLevies"
      printf "%-15s %8.1f %8.1f %6.2f\n", name, best["native " name], best["node " name],
        best["node " name] / best["native " name]
    }
  }'

echo "== first visit, gzip -9 per file"
total=0
fetched=$(grep -o "\[[\"']\./[^\"']*[\"'], *[\"']sha256" build/web/site/sw.js | cut -d"'" -f2 | cut -d'"' -f2 |
  cut -c3- | sed 's/^$/index.html/')
for file in $fetched sw.js; do
  file=build/web/site/$file
  size=$(gzip -9 -c "$file" | wc -c)
  total=$((total + size))
  printf '%-24s %7d\n' "$(basename "$file")" "$size"
done
awk -v total="$total" 'BEGIN { printf "%-24s %7d bytes (%.1f KB)\n", "all", total, total / 1024 }'

echo "== first calculation"
/usr/bin/python3 bench/web/first_calculation.py build/web/site 31

echo "== Lighthouse"
npm ci --prefix bench/web --no-audit --no-fund --loglevel=error
work=$(mktemp -d)
python3 -m http.server --bind 127.0.0.1 --directory build/web/site 8790 >/dev/null 2>&1 &
server=$!
trap 'kill $server; rm -rf "$work"' EXIT
source scripts/services.sh
server_answers() { python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:8790/')" 2>/dev/null; }
wait_until 60 "the local server" server_answers
CHROME_PATH=/usr/bin/chromium node bench/web/node_modules/lighthouse/cli/index.js http://127.0.0.1:8790/ --quiet \
  --chrome-flags="$(/usr/bin/python3 tests/web/chromium.py)" \
  --only-categories=performance,accessibility,best-practices --output=json --output-path="$work/report.json"
node -e '
const report = require(process.argv[1]);
for (const [name, category] of Object.entries(report.categories))
  console.log(name.padEnd(15), Math.round(category.score * 100));
for (const audit of Object.values(report.audits))
  if (audit.score !== null && audit.score < 1 && !["informative", "manual", "notApplicable"].includes(audit.scoreDisplayMode))
    console.log("  below full marks:", audit.id, audit.displayValue || "");
' "$work/report.json"
