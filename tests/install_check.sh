#!/usr/bin/env bash
# A per-user install, as `cmake --install build --prefix ~/.local` makes it:
# the programs are stripped, and they keep their settings in the user's
# configuration folder, never beside themselves in ~/.local/bin.
# Usage: install_check.sh BUILD_FOLDER
set -uo pipefail
build=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
fail() { echo "install_check: $*"; exit 1; }

cmake --install "$build" --prefix "$home/.local" >"$home/install.log" 2>&1 || { cat "$home/install.log"; fail "the install failed"; }
for program in z62 z62ctl z62-radiosim; do
  [ -x "$home/.local/bin/$program" ] || fail "$program is not installed"
  ! readelf -SW "$home/.local/bin/$program" | grep -q -e "\.symtab" -e "\.debug_" || fail "$program is not stripped"
done
env -u XDG_CONFIG_HOME HOME="$home" "$home/.local/bin/z62ctl" ports >/dev/null || fail "z62ctl ports"
[ -d "$home/.config/z62" ] || fail "no settings folder in ~/.config/z62"
[ ! -e "$home/.local/bin/_config.ini" ] || fail "settings in ~/.local/bin"
env -u XDG_CONFIG_HOME HOME="$home" QT_QPA_PLATFORM=offscreen timeout 3 "$home/.local/bin/z62" --simulated-radio >/dev/null 2>&1
[ ! -e "$home/.local/bin/_config.ini" ] || fail "the window wrote its settings into ~/.local/bin"
echo "a per-user install: stripped programs, settings in ~/.config/z62"
