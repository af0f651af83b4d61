#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Compares the built library's interface (its symbols and the types they
# reach, as abidw reads them) with the one recorded for its soname in
# libsteuer/abi/. Programs built against an earlier 1.x must keep working:
# an incompatible change fails unless the soname changes with it; a
# compatible one (a new function) fails until it is recorded, so that the
# record is always the interface as released.
# Usage: tests/libsteuer/abi_check.sh LIBRARY [--record]
set -euo pipefail
cd "$(dirname "$0")/../.."
library=$1
soname=$(readelf -d "$library" | sed -n 's/.*Library soname: \[\(.*\)\]/\1/p')
recorded=libsteuer/abi/$soname.abi
record="bash tests/libsteuer/abi_check.sh $library --record"

describe() {
  abidw --no-corpus-path --no-comp-dir-path --no-show-locs --type-id-style hash \
    --exported-interfaces-only --header-file ./libsteuer/steuer.h --drop-private-types "$1"
}

if [[ ${2:-} == --record ]]; then
  describe "$library" >"$recorded"
  echo "recorded $recorded"
  exit 0
fi
[[ -f $recorded ]] || { echo "FAIL: no interface recorded for $soname; record it: $record" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
describe "$library" >"$work/built.abi"
status=0
abidiff "$recorded" "$work/built.abi" >"$work/report" || status=$?
((status == 0)) && { echo "ok: $soname as recorded"; exit 0; }
cat "$work/report"
((status & 3)) && { echo "FAIL: abidiff could not compare (status $status)" >&2; exit 1; }
# abidiff calls only a removed symbol incompatible (its bit 8); a changed
# type or function breaks programs built against the record just as well.
if ((status & 8)) || grep -Eq "summary: ([1-9][0-9]* Removed|[0-9]+ Removed, [1-9][0-9]* Changed)" "$work/report"; then
  echo "FAIL: $soname changed incompatibly: undo it, or raise the soname (STEUER_LIBRARY_SOVERSION in libsteuer/CMakeLists.txt)" >&2
else
  echo "FAIL: the interface of $soname grew; give the new symbols a version node of their own in libsteuer.map and record it: $record" >&2
fi
exit 1
