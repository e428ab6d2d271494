#!/usr/bin/env bash
# Remakes the README's pictures from the program itself: the main window with
# the demo radio read, its options page and the alignment dialog, in English.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
SHOTS="$(mktemp -d)"
trap 'rm -rf "$SHOTS"' EXIT
QT_QPA_PLATFORM=offscreen build/bin/z62-screenshots "$SHOTS" >/dev/null
mkdir -p docs
cp "$SHOTS/main-channels-en.png" docs/main-window.png
cp "$SHOTS/main-options-en.png" docs/options-page.png
cp "$SHOTS/adjustment-dialog-en.png" docs/alignment-dialog.png
echo "docs/main-window.png docs/options-page.png docs/alignment-dialog.png remade"
