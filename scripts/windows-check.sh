#!/usr/bin/env bash
# The core (everything below the widgets and the serial adapter) built as
# Windows programs with the MinGW-w64 cross compiler, and its tests run under
# Wine. Installs what it needs, builds into build-windows/, runs every core test
# program and ends with GoogleTest's summary; exits non-zero when anything fails.
#
# Other builds may share the machine: the build and the Wine runs take
# /tmp/z62-build.lock (flock) so that only one runs at a time.
set -euo pipefail
cd "$(dirname "$0")/.."

lock=/tmp/z62-build.lock
locked() { flock "$lock" "$@"; }

# The cross compiler with the posix thread model, Wine, and GoogleTest's
# sources (Debian's googletest package; built below with the cross compiler).
packages=(g++-mingw-w64-x86-64-posix wine64 googletest cmake make)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
  echo "== installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq || true
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Debian 12 keeps the 64-bit Wine loader out of PATH.
wine=$(command -v wine64 || command -v wine || true)
[[ -n $wine ]] || wine=/usr/lib/wine/wine64
[[ -x $wine ]] || { echo "no wine64 found" >&2; exit 1; }

build=build-windows
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
echo "== configuring $build"
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DZ62_CORE_ONLY=ON -DZ62_GTEST_SOURCE=/usr/src/googletest "${launcher[@]}" >/dev/null
echo "== building the core and its tests for Windows"
locked cmake --build "$build" -j2

# Wine keeps its Windows in a prefix of its own; the first start makes it
# (about 20 seconds). No Mono or Gecko: nothing here needs .NET or a browser.
export WINEPREFIX="$PWD/$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  echo "== making the Wine prefix"
  locked "$wine" wineboot --init >/dev/null 2>&1 || true
fi

status=0
total_run=0
total_passed=0
summaries=()
for program in z62_model_tests z62_link_tests z62_ctl_tests; do
  echo "== $program.exe under Wine"
  log="$build/$program.log"
  set +e
  locked "$wine" "$build/bin/$program.exe" --gtest_color=no 2>&1 | tr -d '\r' | tee "$log" | grep -vE '^\[ +(RUN|OK) +\]'
  result=${PIPESTATUS[0]}
  set -e
  if [[ $result -ne 0 ]]; then
    echo "!! $program.exe failed (exit $result)"
    status=1
  fi
  ran=$(sed -nE 's/^\[==========\] ([0-9]+) tests? from .* ran\..*/\1/p' "$log" | tail -1)
  passed=$(sed -nE 's/^\[  PASSED  \] ([0-9]+) tests?\..*/\1/p' "$log" | tail -1)
  total_run=$((total_run + ${ran:-0}))
  total_passed=$((total_passed + ${passed:-0}))
  summaries+=("$program: ${ran:-0} ran, ${passed:-0} passed")
done

echo
echo "== Windows core tests under Wine"
printf '   %s\n' "${summaries[@]}"
echo "   all: $total_run ran, $total_passed passed"
exit $status
