#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Lists: a 1,000,000-row payroll list as a spreadsheet exports it (";",
# a byte-order mark, CRLF, quoted names), each figure a ratio measured in
# this run, medians of five alternating runs:
#  - steuer-cli lohn --table over the list against the line mode over the
#    same amounts, in rows (lines) per second;
#  - Debian's miller passing the same file through unchanged (mlr --icsv
#    --ifs ';' --ocsv cat) against steuer-cli --table adding the levies;
#  - the npm package's table() under node against the native steuer-cli
#    --table on the same file (bench/npm_list.mjs; where build/web is built);
#  - the web page in headless Chromium working out the same file against
#    the native steuer-cli, with its peak memory (bench/web/list_speed.py;
#    where build/web is built).
# Usage: bench/lists.sh [native build] [web build]   (build/default, build/web)
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build/default} web=${2:-build/web}
cli=$native/cli/steuer-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
with open(f'{work}/list.csv', 'w', newline='') as table, open(f'{work}/amounts', 'w') as lines:
    table.write('\ufeffPersonalnr.;Name;Abteilung;Lohn/Gehalt\r\n')
    for i in range(1_000_000):
        amount = f'{400 + i * 7919 % 6000},{i % 100:02d}'
        table.write(f'{100000 + i};"Müller, Anna {i}";Vertrieb;{amount}\r\n')
        lines.write(amount + '\n')
PY

seconds() { local s=$(date +%s.%N); "$@" >/dev/null; echo "$(date +%s.%N) - $s" | bc -l; }
run_lines() { LANG=de_DE.UTF-8 "$cli" lohn <"$work/amounts"; }
run_table() { LANG=de_DE.UTF-8 "$cli" lohn --table "$work/list.csv"; }
run_miller() { mlr --icsv --ifs ';' --ocsv cat "$work/list.csv"; }
median() { printf '%s\n' "$@" | sort -g | sed -n 3p; }
ratio() { echo "$1 / $2" | bc -l; }

# Without miller its row is left out, not timed as a command not found.
have_miller=$(command -v mlr >/dev/null && echo yes || echo no)
lines=() table=() miller=()
for _ in 1 2 3 4 5; do
  lines+=("$(seconds run_lines)")
  table+=("$(seconds run_table)")
  [[ $have_miller == no ]] || miller+=("$(seconds run_miller)")
done
l=$(median "${lines[@]}") t=$(median "${table[@]}")
printf 'steuer-cli lohn: %.3f s for 1,000,000 lines; --table: %.3f s for 1,000,000 rows\n' "$l" "$t"
printf 'rows per second of --table against lines per second of the line mode: %.2f (target at least 0.50)\n' \
  "$(ratio "$l" "$t")"
if [[ $have_miller == yes ]]; then
  m=$(median "${miller[@]}")
  printf 'mlr cat: %.3f s; --table against mlr cat: %.2f (target below 1)\n' "$m" "$(ratio "$t" "$m")"
else
  echo 'mlr cat: left out, miller is not installed (apt-get install miller)'
fi

package=$web/web/npm/package
if [[ -f $package/index.js ]]; then
  npm=() native=()
  for _ in 1 2 3 4 5; do
    npm+=("$(node bench/npm_list.mjs "$package" "$work/list.csv")")
    native+=("$(seconds run_table)")
  done
  n=$(median "${npm[@]}") t=$(median "${native[@]}")
  printf "npm package's table() under node: %.3f s; against the native --table: %.2f (target at most 2)\n" \
    "$n" "$(ratio "$n" "$t")"
fi

if [[ -f $web/site/index.html ]]; then
  /usr/bin/python3 bench/web/list_speed.py "$web/site" "$cli" "$work/list.csv"
fi
