#!/usr/bin/env bash
# Sets up the machine, builds, and starts the programming software.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
if [ -x build/bin/z62 ]; then
  exec build/bin/z62
fi

# No window yet: the main job from the terminal. A simulated radio is programmed
# with a few channels, read back into a file, and shown.
echo "The window is not built yet; here is a read from a simulated radio with z62ctl."
work=$(mktemp -d)
trap 'kill "$sim" 2>/dev/null || true; rm -rf "$work"' EXIT
build/bin/z62-radiosim > "$work/sim.out" &
sim=$!
for _ in $(seq 50); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
port=$(head -n 1 "$work/sim.out")
build/bin/z62ctl read --port "$port" --output "$work/blank.Kvf" >/dev/null
build/bin/z62ctl import-csv docs/demo-channels.csv --base "$work/blank.Kvf" --output "$work/demo.Kvf"
build/bin/z62ctl write --port "$port" "$work/demo.Kvf"
build/bin/z62ctl read --port "$port" --output build/radio.Kvf
build/bin/z62ctl show build/radio.Kvf
echo "Saved as build/radio.Kvf."
