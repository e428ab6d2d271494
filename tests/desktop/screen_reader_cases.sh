#!/usr/bin/env bash
# The main window as a screen reader meets it: the desktop's accessibility bus (a D-Bus session
# bus, and at-spi2-core's accessibility bus and registry on it) is started beside the X server,
# z62 with Qt's accessibility bridge on, and screen_reader.py reads the window through the bus.
# usage: screen_reader_cases.sh CASE PATH/TO/z62

readonly CASE=${1:?case name} PROGRAM=${2:?path to z62}
source "$(dirname "${BASH_SOURCE[0]}")/desktop_session.sh"

READER="$(dirname "${BASH_SOURCE[0]}")/screen_reader.py"
readonly READER
readonly COLUMN_RX=1 COLUMN_TX=2
PYTHON="" LISTENER_LOG=""
# What the reader heard wrong; the case goes on to the end and then fails with all of it.
FAULTS=()

# The Python that has the accessibility bindings: the system's, also where another one comes first.
find_python() {
    local candidate
    for candidate in /usr/bin/python3 python3; do
        if command -v "$candidate" >/dev/null && "$candidate" -c 'import pyatspi' 2>/dev/null; then
            PYTHON=$candidate
            return 0
        fi
    done
    fail "no python3 with pyatspi (scripts/setup.sh installs python3-pyatspi)"
}

find_launcher() {
    local launcher
    for launcher in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
        [ -x "$launcher" ] && { echo "$launcher"; return 0; }
    done
    return 1
}

bus_has() { gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner "$1" | grep -q true; }

# A session bus of the test's own, which starts nothing by itself (no service files), then
# at-spi2-core's bus launcher on it: the launcher starts the accessibility bus, where the
# registry is started as the first program registers.
start_accessibility_bus() {
    local launcher
    launcher=$(find_launcher) || fail "no at-spi-bus-launcher (scripts/setup.sh installs at-spi2-core)"
    command -v dbus-daemon >/dev/null || fail "dbus-daemon is missing (scripts/setup.sh installs dbus)"
    command -v gdbus >/dev/null || fail "gdbus is missing (scripts/setup.sh installs libglib2.0-bin)"
    find_python
    mkdir -p "$SESSION_DIR/runtime" "$SESSION_DIR/bus"
    chmod 700 "$SESSION_DIR/runtime"
    cat >"$SESSION_DIR/session-bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$SESSION_DIR/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
    SESSION_LOGS+=("$SESSION_DIR/session-bus.log" "$SESSION_DIR/at-spi-bus-launcher.log" "$SESSION_DIR/listener.log")
    exec 3>"$SESSION_DIR/bus-address"
    dbus-daemon --config-file="$SESSION_DIR/session-bus.conf" --nofork --print-address=3 \
        >"$SESSION_DIR/session-bus.log" 2>&1 &
    SESSION_PIDS+=($!)
    exec 3>&-
    wait_until 10 "the session bus" grep -q '^unix:' "$SESSION_DIR/bus-address"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$SESSION_DIR/bus-address")
    export DBUS_SESSION_BUS_ADDRESS
    # The accessibility bus's socket goes into the session folder, not the user's.
    export XDG_RUNTIME_DIR="$SESSION_DIR/runtime"
    "$launcher" --launch-immediately --a11y=1 --screen-reader=1 >"$SESSION_DIR/at-spi-bus-launcher.log" 2>&1 &
    SESSION_PIDS+=($!)
    wait_until 10 "the accessibility bus" bus_has org.a11y.Bus
    # Qt's bridge speaks on the bus when the desktop asks for it; a screen reader would turn it on.
    PROGRAM_ENV+=(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
}

# The registry is started by the accessibility bus; it is ended with the rest of the session.
keep_registry_pid() {
    local address pid
    address=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress |
        sed -n "s/^('\(.*\)',)\$/\1/p")
    [ -n "$address" ] || return 0
    pid=$(gdbus call --address "$address" --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.GetConnectionUnixProcessID org.a11y.atspi.Registry 2>/dev/null |
        sed -n 's/^(uint32 \([0-9]*\),)$/\1/p')
    [ -n "$pid" ] && SESSION_PIDS+=("$pid")
}

# Starts the listener that writes down each focus z62 announces.
start_listener() {
    LISTENER_LOG="$SESSION_DIR/announced"
    : >"$LISTENER_LOG"
    "$PYTHON" "$READER" listen "$LISTENER_LOG" >"$SESSION_DIR/listener.log" 2>&1 &
    SESSION_PIDS+=($!)
    wait_until 10 "the listener" grep -q '^ready$' "$LISTENER_LOG"
}

# Presses KEY and expects the grid to announce the cell ROWS / COLUMNS away, named NAME.
expect_announced_after() {
    local key=$1 name=$2 rows=$3 columns=$4 lines
    lines=$(wc -l <"$LISTENER_LOG")
    press "$key"
    timeout 20 "$PYTHON" "$READER" wait-focus "$LISTENER_LOG" "$lines" "$name" "$rows" "$columns" ||
        FAULTS+=("after $key the reader does not hear the cell '$name' as it should (above)")
}

desktop_ready_main_window_read_by_a_screen_reader() { start_accessibility_bus; }

# What a screen-reader user meets in the main window: the program, its window and title, the tool
# bar's buttons by name, the pages and menus, the channel grid by name; then in the grid the arrow
# keys announce each cell they reach, by the text it shows. Channels 3 and 4 take 440 and 450 first.
case_main_window_read_by_a_screen_reader() {
    keep_registry_pid
    timeout 40 "$PYTHON" "$READER" window || FAULTS+=("the window does not read as it should (above)")
    start_listener
    click_cell 3 $COLUMN_RX
    type_text 440
    press Return
    click_cell 4 $COLUMN_RX
    type_text 450
    press Return
    click_cell 3 $COLUMN_TX
    expect_announced_after Down 450.00000 1 0
    expect_announced_after Right Off 0 1
    expect_announced_after Up Off -1 0
    [ ${#FAULTS[@]} -eq 0 ] || fail "$(printf '%s; ' "${FAULTS[@]}")"
}

declare -F "case_$CASE" >/dev/null || fail "no case '$CASE'"
begin_session "$PROGRAM" 60
"case_$CASE"
say "PASS: $CASE"
