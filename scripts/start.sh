#!/usr/bin/env bash
# Sets up the machine, builds, and starts the programming software with a
# simulated radio on COM1, so that reading, editing and writing work at once.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
# Variant S keeps the scrambler, so the window shows every column as the README's picture does.
if [ $# -eq 0 ]; then set -- S; fi
exec build/bin/z62 --simulated-radio "$@"
