#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the hardening flags cost: calc_bench and steuer-cli of the default
# build against the same sources built with STEUER_HARDENING=OFF, run
# alternately in one run. Prints hardened / unhardened per benchmark
# (medians of the rounds).
# Usage: bench/hardening_cost.sh [hardened-build] [rounds]   (default build/default, 3)
set -euo pipefail
cd "$(dirname "$0")/.."
hardened=${1:-build/default}
rounds=${2:-3}
plain=build/unhardened
cmake -S . -B "$plain" -G Ninja -DCMAKE_BUILD_TYPE="$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$hardened/CMakeCache.txt")" \
  -DSTEUER_HARDENING=OFF -DSTEUER_BENCH=ON >/dev/null
cmake --build "$plain" --target calc_bench steuer-cli >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for round in $(seq "$rounds"); do
  for side in hardened plain; do
    dir=${!side}
    "$dir/bench/calc_bench" --benchmark_format=json --benchmark_min_time=0.2 >"$work/$side.$round.json" 2>/dev/null
  done
done
python3 - "$work" "$rounds" <<'PY'
import json, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])
times = {}
for side in ("hardened", "plain"):
    for r in range(1, rounds + 1):
        for b in json.load(open(f"{work}/{side}.{r}.json"))["benchmarks"]:
            times.setdefault(b["name"], {}).setdefault(side, []).append(b["real_time"])
print(f"{'benchmark':45} {'hardened/unhardened':>20}")
for name, t in times.items():
    print(f"{name:45} {statistics.median(t['hardened']) / statistics.median(t['plain']):20.3f}")
PY
bash bench/cli_throughput.sh "$hardened/cli/steuer-cli" "$plain/cli/steuer-cli"
