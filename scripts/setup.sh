#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test.
# Safe to run again: packages already present are not fetched.
set -euo pipefail

PACKAGES=(
  build-essential cmake
  qt6-base-dev qt6-serialport-dev libqt6svg6 qt6-translations-l10n
  libgtest-dev poppler-utils
  fonts-wqy-microhei
  xvfb xauth socat
  openbox xdotool x11-utils
  dbus at-spi2-core python3-pyatspi libglib2.0-bin
  clang libclang-rt-14-dev llvm
  lintian desktop-file-utils appstream man-db
)

missing=()
for package in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq || true
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
