#!/usr/bin/env bash
# Runs every fuzz target of build-asan/ (made by scripts/sanitize.sh) for SECONDS
# each (default 30) on a copy of its seed corpus; any finding fails the script.
# Usage: bash scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH="${1:-30}"
BIN=build-asan/bin
# Inputs that broke an invariant are kept here (inside the build folder, never in the repository).
FINDINGS=build-asan/fuzz-findings
TARGETS=(config_file alignment_file settings channel_csv channel_paste gbk_text freq_tone_text engine_run)

for target in "${TARGETS[@]}"; do
  if [ ! -x "$BIN/z62_fuzz_$target" ]; then
    echo "fuzz.sh: $BIN/z62_fuzz_$target is missing; run scripts/sanitize.sh first" >&2
    exit 2
  fi
done

# The fuzzer grows and writes its corpus and any crashing input in a temp
# folder; the repository's seed corpus stays as it is.
# Memory-backed when the machine has /dev/shm: the settings target saves a file per input.
WORK="$(mktemp -d /dev/shm/z62-fuzz.XXXXXX 2>/dev/null || mktemp -d "${TMPDIR:-/tmp}/z62-fuzz.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export TMPDIR="$WORK"

failed=()
for target in "${TARGETS[@]}"; do
  corpus="$WORK/corpus-$target"
  artifacts="$WORK/findings-$target"
  mkdir -p "$corpus" "$artifacts"
  cp -r "fuzz/corpus/$target/." "$corpus/"
  echo "== $target: ${SECONDS_EACH}s"
  if "$BIN/z62_fuzz_$target" -max_total_time="$SECONDS_EACH" -timeout=25 -rss_limit_mb=2048 \
       -max_len=4096 -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" \
       >"$WORK/$target.log" 2>&1; then
    grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$WORK/$target.log" | tr '\n' ' '
    echo "-> passed"
  else
    grep -E -A10 "broken invariant|ERROR:|runtime error|SUMMARY" "$WORK/$target.log" | head -n 40 || tail -n 40 "$WORK/$target.log"
    for finding in "$artifacts"/*; do
      [ -f "$finding" ] || continue
      # The input as a C string, shortest first: libFuzzer cuts it down to what still fails.
      "$BIN/z62_fuzz_$target" -minimize_crash=1 -max_total_time=30 -exact_artifact_path="$finding.min" "$finding" \
        >/dev/null 2>&1 || true
      [ -s "$finding.min" ] && finding="$finding.min"
      echo "finding $(basename "$finding") ($(stat -c %s "$finding") bytes), as a C string:"
      head -c 2000 "$finding" | perl -0777 -ne 'print "\"", join("", map { my $o = ord; $_ eq "\\" ? "\\\\" : $_ eq "\"" ? "\\\"" : ($o >= 32 && $o < 127) ? $_ : sprintf("\\x%02x\"\"", $o) } split //), "\"\n"'
      mkdir -p "$FINDINGS" && cp "$finding" "$FINDINGS/$target-$(basename "$finding")"
    done
    echo "-> FAILED"
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: findings in: ${failed[*]} (inputs copied to $FINDINGS/)" >&2
  exit 1
fi
echo "fuzz.sh: every target ran ${SECONDS_EACH}s without a finding"
