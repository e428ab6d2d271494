#!/bin/sh
# Remakes the PNG sizes of the program's icon from z62.svg (needs rsvg-convert,
# Debian package librsvg2-bin). Run from anywhere; writes beside this script.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
for size in 16 32 48 64 128 256; do
    mkdir -p "$here/${size}x${size}"
    rsvg-convert -w "$size" -h "$size" -o "$here/${size}x${size}/z62.png" "$here/z62.svg"
done
