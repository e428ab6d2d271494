#!/usr/bin/env bash
# Sets up the machine, builds, and starts the programming software.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
if [ -x build/bin/z62 ]; then
  exec build/bin/z62
fi
echo "Built the model library and its tests in build/. The window (build/bin/z62) is not part of this build yet."
