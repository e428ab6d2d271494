#!/usr/bin/env bash
# The programs are built hardened: position-independent, the relocations
# read-only after start and bound at once (full RELRO with BIND_NOW), the stack
# protector and fortified libc functions in use.
# Usage: hardening_check.sh PROGRAM...
set -uo pipefail
status=0
for program in "$@"; do
  problem() { echo "$program: $*"; status=1; }
  readelf -hW "$program" | grep -q "Type:.*DYN" || problem "not a position-independent executable"
  readelf -dW "$program" | grep -q "FLAGS_1.*PIE" || problem "not marked PIE"
  readelf -lW "$program" | grep -q "GNU_RELRO" || problem "no read-only relocations (RELRO)"
  readelf -dW "$program" | grep -qE "BIND_NOW|FLAGS.* NOW" || problem "not bound at once (BIND_NOW)"
  symbols=$(readelf --dyn-syms -W "$program")
  grep -q "__stack_chk_fail" <<<"$symbols" || problem "no stack protector"
  grep -qE "__[a-z0-9_]+_chk(@|$| )" <<<"$symbols" || problem "no fortified libc function"
done
[ "$status" -eq 0 ] && echo "hardened: $*"
exit "$status"
