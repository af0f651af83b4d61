#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# hardening-check on built programs, failing on any "no", plus what it
# cannot see on Debian 12: on x86 the CET landing pads (endbr64) of
# -fcf-protection, and the stack-clash probes of the largest frames.
# Usage: hardening_check.sh PROGRAM...   (programs of any architecture)
set -euo pipefail
status=0
# The host's objdump reads only the host's code.
disassemble() {
  local tool=objdump
  [[ $(file -b "$1") != *aarch64* ]] || tool=aarch64-linux-gnu-objdump
  "$tool" -d --no-show-raw-insn "$1"
}
for program in "$@"; do
  hardening-check --nofortify --nocfprotection "$program" || status=1
  arch=$(file -b "$program")
  if [[ $arch == *x86-64* ]]; then
    pads=$(disassemble "$program" | grep -c endbr64 || true)
    [[ $pads -gt 0 ]] || { echo "$program: no endbr64 landing pads" >&2; status=1; }
    echo " CET landing pads: $pads"
  fi
done
# steuer-cli reads standard input into a 64 KiB block on the stack: a frame
# that -fstack-clash-protection probes (x86: "orq $0x0,(%rsp)" after each
# page; arm64: "str xzr, [sp, #1024]" after each 64 KiB).
for program in "$@"; do
  [[ $(basename "$program") == steuer-cli ]] || continue
  # Not grep -q: it would stop reading early, and pipefail would see objdump's SIGPIPE.
  probes=$(disassemble "$program" | grep -cE 'orq\s+\$0x0,\(%rsp\)|str\s+xzr, \[sp, #1024\]' || true)
  if [[ $probes -gt 0 ]]; then
    echo " Stack-clash probes: $probes"
  else
    echo "$program: no stack-clash probes" >&2
    status=1
  fi
done
exit $status
