#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian, installs it on this
# machine as on a fresh desktop (without Qt's SVG support, which the package
# must bring along), checks the installed program as a user meets it, then
# removes it. Run after scripts/test.sh (it uses the build in build/), holding
# the build lock, since it changes what the machine has installed:
#   flock /tmp/z62-build.lock bash scripts/package-check.sh
# Needs root.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

fail() { echo "package-check: $*" >&2; exit 1; }

work=$(mktemp -d)
svg_removed=""
display_pid=""
cleanup() {
  [ -n "$display_pid" ] && kill "$display_pid" 2>/dev/null || true
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq z62 >/dev/null 2>&1 || true
  # The machine keeps what it had: Qt's SVG support goes back if this check took it away.
  if [ -n "$svg_removed" ] && ! dpkg-query -W -f='${Status}' libqt6svg6 2>/dev/null | grep -q "install ok installed"; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq libqt6svg6 >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

(cd build && cpack -G DEB >/dev/null)
deb=$(ls build/z62_*.deb)

echo "== lintian $deb"
# With the informational tags: the hardening tags that are not warnings show only there.
lintian --display-info --fail-on error "$deb" | tee "$work/lintian.txt" || fail "lintian found errors"
if grep -q "hardening-" "$work/lintian.txt"; then fail "lintian finds the programs built without hardening"; fi

echo "== the package's contents"
dpkg-deb -x "$deb" "$work/contents"
dpkg-deb -e "$deb" "$work/control"
if grep -rIl "example\.org" "$work/contents" "$work/control"; then fail "a placeholder address (example.org) in the package"; fi
zcat "$work/contents/usr/share/doc/z62/changelog.gz" | grep -q "example\.org" && fail "example.org in the changelog"
grep -q "^License: GPL-3+" "$work/contents/usr/share/doc/z62/copyright" || fail "the copyright file names no GPL-3+ licence"
grep -q "^Depends:.*fonts-wqy-microhei | fonts-noto-cjk" "$work/control/control" || fail "no font dependency"
grep -q "^Depends:.*libqt6svg6" "$work/control/control" || fail "libqt6svg6 is not a dependency"
for program in z62 z62ctl z62-radiosim; do
  ! readelf -SW "$work/contents/usr/bin/$program" | grep -q -e "\.symtab" -e "\.debug_" || fail "$program is not stripped"
done

# The tool bar of a z62 under Xvfb, whose screen is a file (XWD) to look at:
# the number of coloured pixels across the menu and tool bar. The menus are
# black on grey; the icons are the only colour there.
Xvfb :83 -screen 0 1280x800x24 -fbdir "$work" -nolisten tcp >/dev/null 2>&1 &
display_pid=$!
sleep 1
coloured_toolbar_pixels() {
  local program=$1 pid geometry x y
  mkdir -p "$work/home"
  env DISPLAY=:83 QT_QPA_PLATFORM=xcb HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" \
    XDG_DATA_HOME="$work/home/data" LANG=C.UTF-8 LC_ALL=C.UTF-8 "$program" --simulated-radio >"$work/z62.log" 2>&1 &
  pid=$!
  DISPLAY=:83 timeout 20 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null 2>&1 ||
    { cat "$work/z62.log" >&2; fail "no window from $program"; }
  sleep 2
  # The largest visible window of the program is its main window.
  local window="" best=0 candidate size
  for candidate in $(DISPLAY=:83 xdotool search --onlyvisible --pid "$pid"); do
    geometry=$(DISPLAY=:83 xdotool getwindowgeometry --shell "$candidate")
    size=$(( $(sed -n 's/^WIDTH=//p' <<<"$geometry") * $(sed -n 's/^HEIGHT=//p' <<<"$geometry") ))
    if [ "$size" -gt "$best" ]; then best=$size; window=$candidate; fi
  done
  [ -n "$window" ] || fail "no main window from $program"
  geometry=$(DISPLAY=:83 xdotool getwindowgeometry --shell "$window")
  x=$(sed -n 's/^X=//p' <<<"$geometry")
  y=$(sed -n 's/^Y=//p' <<<"$geometry")
  [ -n "$x" ] && [ -n "$y" ] || fail "no place for the window of $program"
  cp "$work/Xvfb_screen0" "$work/screen.xwd"  # while the window is up
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  perl -e '
    my ($file, $x0, $y0) = @ARGV;
    open my $in, "<:raw", $file or die "cannot read $file\n";
    local $/;
    my $screen = <$in>;
    my @header = unpack("N25", $screen);
    my ($headerSize, $byteOrder, $bitsPerPixel, $bytesPerLine, $colours) = @header[0, 7, 11, 12, 19];
    die "not 32 bits a pixel\n" unless $bitsPerPixel == 32;
    my $start = $headerSize + 12 * $colours;
    my $count = 0;
    for my $y ($y0 .. $y0 + 69) {
      for my $x ($x0 .. $x0 + 399) {
        my @bytes = unpack("C4", substr($screen, $start + $y * $bytesPerLine + 4 * $x, 4));
        my @rgb = $byteOrder == 0 ? @bytes[2, 1, 0] : @bytes[1, 2, 3];
        my ($max, $min) = (sort { $a <=> $b } @rgb)[2, 0];
        $count++ if $max - $min > 80;
      }
    }
    print "$count\n";' "$work/screen.xwd" "$x" "$y"
}

echo "== a fresh desktop: no Qt SVG support"
if dpkg-query -W -f='${Status}' libqt6svg6 2>/dev/null | grep -q "install ok installed"; then
  # dpkg, not apt: it refuses to take away what another package needs.
  dpkg --remove libqt6svg6 >/dev/null || fail "libqt6svg6 cannot be removed on this machine"
  svg_removed=yes
fi
# The check sees the fault: without the SVG support the build's own window has blank buttons.
blank=$(coloured_toolbar_pixels "$PWD/build/bin/z62")
echo "coloured pixels on the tool bar without libqt6svg6: $blank"
[ "$blank" -lt 20 ] || fail "the tool bar has colour without libqt6svg6 ($blank pixels): the check cannot see blank icons"

echo "== installing $deb"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$deb" >/dev/null
dpkg-query -W -f='${Status}' libqt6svg6 | grep -q "install ok installed" || fail "installing z62 did not bring libqt6svg6"
icons=$(coloured_toolbar_pixels /usr/bin/z62)
echo "coloured pixels on the tool bar of the installed z62: $icons"
[ "$icons" -ge 200 ] || fail "the installed z62 shows blank tool-bar icons ($icons coloured pixels)"

home=$(mktemp -d -p "$work")
export HOME="$home" XDG_CONFIG_HOME="$home/config" QT_QPA_PLATFORM=offscreen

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
appstreamcli validate --no-net /usr/share/metainfo/io.github.z62.Z62.metainfo.xml || fail "appstreamcli validate"
grep -q "<project_license>GPL-3.0-or-later</project_license>" /usr/share/metainfo/io.github.z62.Z62.metainfo.xml || fail "no project licence"
grep -q "application/x-z62-configuration" /usr/share/mime/globs2 || fail "the file types are not registered"
echo "package-check: the installed package works"
