#!/usr/bin/env bash
# Builds everything (programs, tests, fuzz targets) with clang under AddressSanitizer
# and UndefinedBehaviorSanitizer into build-asan/, then runs every test; any report fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

SANITIZE="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# The sanitizers stop at the first report; test discovery at build time runs the
# test programs, so these hold for the build as well as for the tests. Leaks are
# checked at every exit; Qt's own libraries report none here, so nothing is suppressed.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1:strict_init_order=1:check_initialization_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen

# One build at a time on this machine: configure and build hold the shared lock.
LOCK=/tmp/z62-build.lock
flock "$LOCK" cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$SANITIZE" \
  -DCMAKE_EXE_LINKER_FLAGS="$SANITIZE" \
  -DZ62_FUZZ=ON >/dev/null
flock "$LOCK" cmake --build build-asan -j"$(nproc)"

ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
