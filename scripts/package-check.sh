#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian, installs it on this
# machine and checks the installed program as a user meets it, then removes it.
# Run after scripts/test.sh (it uses the build in build/). Needs root.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

(cd build && flock /tmp/z62-build.lock cpack -G DEB >/dev/null)
deb=$(ls build/z62_*.deb)
echo "== lintian $deb"
lintian --fail-on error "$deb" || { echo "package-check: lintian found errors" >&2; exit 1; }

echo "== installing $deb"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$deb" >/dev/null
trap 'DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq z62 >/dev/null || true' EXIT

fail() { echo "package-check: $*" >&2; exit 1; }
home=$(mktemp -d)
export HOME="$home" XDG_CONFIG_HOME="$home/config" QT_QPA_PLATFORM=offscreen
trap 'rm -rf "$home"; DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq z62 >/dev/null || true' EXIT

[ "$(command -v z62ctl)" = /usr/bin/z62ctl ] || fail "z62ctl is not in /usr/bin"
/usr/bin/z62ctl --version | grep -qx "z62ctl [0-9.]*" || fail "z62ctl --version"
/usr/bin/z62 --version >/dev/null || fail "z62 --version"
/usr/bin/z62-radiosim --help >/dev/null || fail "z62-radiosim --help"
/usr/bin/z62ctl show tests/fixtures/demo_radio.Kvf --lang en | grep -q "439.12500" || fail "z62ctl show of a configuration file"

# The window from /usr/bin: it stays up and keeps its settings in the user's folder.
/usr/bin/z62 --simulated-radio >"$home/z62.log" 2>&1 &
window=$!
sleep 3
kill -0 "$window" 2>/dev/null || { cat "$home/z62.log"; fail "z62 --simulated-radio did not stay up"; }
kill "$window"
wait "$window" 2>/dev/null || true
[ -f "$XDG_CONFIG_HOME/z62/_config.ini" ] || fail "no settings in \$XDG_CONFIG_HOME/z62/"
[ ! -e /usr/bin/_config.ini ] || fail "settings written into /usr/bin"

man -w z62ctl >/dev/null || fail "man -w z62ctl finds no page"
desktop-file-validate /usr/share/applications/z62.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net /usr/share/metainfo/*.metainfo.xml >/dev/null || fail "appstreamcli validate"
grep -q "application/x-z62-configuration" /usr/share/mime/globs2 || fail "the file types are not registered"
echo "package-check: the installed package works"
