# A private desktop for the window tests: an X server with a window manager, a copy of z62
# in a temporary folder, and the user's hands on it (clicks on cells, keys, the close prompt).
# Sourced by window_cases.sh; every wait here has a deadline.
# shellcheck shell=bash

set -uo pipefail

# Default channel grid sizes (what z62 uses when the settings file has none); each cell
# is one grid line wider and higher than these.
readonly CHANNEL_COLUMN_WIDTHS=(30 64 64 74 74 64 64 80 74 74 70 90)
readonly CHANNEL_ROW_HEIGHT=20
# Where the grid's first cell starts inside the window, below the menu bar: the tab page
# sits at y=40 under a 24-pixel tab bar and inside a 2-pixel frame, the grid 8,34 into the
# page, the table's own frame is 1 pixel.
readonly GRID_LEFT=$((2 + 8 + 1))
readonly GRID_TOP_BELOW_MENU=$((40 + 24 + 34 + 1))
readonly CLIENT_WIDTH=877 CLIENT_HEIGHT=527
readonly MAIN_CAPTION='^Z62$'

SESSION_DIR=""
XVFB_PID="" WM_PID="" APP_PID="" WATCHDOG_PID="" SIM_PID=""
# Lines a case adds to the [config] section of the settings file z62 starts with (prepare_CASE sets them).
SETTINGS_LINES=""
# The X server's screen, and what z62's environment adds (QT_SCALE_FACTOR=2, say); prepare_CASE may change
# them. A case on another screen or scale sets CLASSIC_LAYOUT=0: the window then has another size, and the
# cell and tab positions above do not hold.
SCREEN_SIZE=1280x1024x24
PROGRAM_ENV=()
CLASSIC_LAYOUT=1
MAIN_WINDOW="" MENU_HEIGHT=0
# What a case starts besides the desktop and z62 (a message bus, say), ended last-started first
# before the X server, and the logs of theirs to show when something goes wrong.
SESSION_PIDS=()
SESSION_LOGS=()

say() { printf '%s\n' "$*" >&2; }

# What the desktop looked like when something went wrong: every visible window and the active one.
describe_desktop() {
    [ -n "${DISPLAY:-}" ] || return 0
    say "  visible windows:"
    local window
    for window in $(timeout 5 xdotool search --onlyvisible --name '.' 2>/dev/null); do
        say "    $window '$(timeout 5 xdotool getwindowname "$window" 2>/dev/null)'"
    done
    say "  active window: $(timeout 5 xdotool getactivewindow 2>/dev/null || echo none)"
    if [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null; then say "  z62 is running"; else say "  z62 has ended"; fi
    if [ -n "$WM_PID" ] && ! kill -0 "$WM_PID" 2>/dev/null && [ -s "$SESSION_DIR/openbox.log" ]; then
        say "  openbox ended; it wrote:"
        tail -n 10 "$SESSION_DIR/openbox.log" | sed 's/^/    /' >&2
    fi
    local log
    for log in "${SESSION_LOGS[@]}"; do
        [ -s "$log" ] || continue
        say "  $(basename "$log") holds:"
        tail -n 20 "$log" | sed 's/^/    /' >&2
    done
    if [ -s "$SESSION_DIR/z62.log" ]; then
        say "  z62 wrote:"
        tail -n 20 "$SESSION_DIR/z62.log" | sed 's/^/    /' >&2
    fi
}

fail() {
    say "FAIL: $*"
    describe_desktop
    exit 1
}

end_session() {
    local pid n
    for pid in "$APP_PID" "$SIM_PID"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null
    done
    for ((n = ${#SESSION_PIDS[@]} - 1; n >= 0; --n)); do
        kill "${SESSION_PIDS[n]}" 2>/dev/null
        wait "${SESSION_PIDS[n]}" 2>/dev/null
    done
    for pid in "$WM_PID" "$XVFB_PID" "$WATCHDOG_PID"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null
    done
    for pid in "$APP_PID" "$SIM_PID" "$WM_PID" "$XVFB_PID"; do
        [ -n "$pid" ] && wait "$pid" 2>/dev/null
    done
    [ -n "$SESSION_DIR" ] && rm -rf "$SESSION_DIR"
    return 0
}

# Runs COMMAND until it succeeds or SECONDS pass; fails with WHAT on the deadline.
wait_until() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || fail "timed out after ${seconds}s waiting for $what"
        sleep 0.1
    done
}

require_tools() {
    local tool
    for tool in Xvfb openbox xdotool xprop xwininfo; do
        command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
    done
}

# Starts Xvfb on a display number it picks itself (so parallel tests never collide), then openbox.
start_desktop() {
    exec 3>"$SESSION_DIR/display"
    Xvfb -displayfd 3 -screen 0 "$SCREEN_SIZE" -nolisten tcp >"$SESSION_DIR/xvfb.log" 2>&1 &
    XVFB_PID=$!
    exec 3>&-
    wait_until 10 "the X server" grep -q '[0-9]' "$SESSION_DIR/display"
    DISPLAY=":$(tr -dc '0-9' <"$SESSION_DIR/display")"
    export DISPLAY
    # The user's own openbox settings stay out: the default key bindings (Alt+F4 closes) apply.
    XDG_CONFIG_HOME="$SESSION_DIR/wm-config" openbox >"$SESSION_DIR/openbox.log" 2>&1 &
    WM_PID=$!
    wait_until 20 "the window manager" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
}

# Starts a copy of z62 in English from its own folder, so that its settings file stays there;
# what Qt keeps of its own (the file dialog's history) goes into the session too, not the user's home.
start_program() {
    local program=$1
    shift
    mkdir -p "$SESSION_DIR/app" "$SESSION_DIR/runtime" "$SESSION_DIR/config" "$SESSION_DIR/data"
    chmod 700 "$SESSION_DIR/runtime"
    cp "$program" "$SESSION_DIR/app/z62"
    printf '[config]\nLanguage=0\n%s' "$SETTINGS_LINES" >"$SESSION_DIR/app/_config.ini"
    (cd "$SESSION_DIR/app" && exec env QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8 \
        XDG_RUNTIME_DIR="$SESSION_DIR/runtime" XDG_CONFIG_HOME="$SESSION_DIR/config" \
        XDG_DATA_HOME="$SESSION_DIR/data" "${PROGRAM_ENV[@]}" ./z62 "$@" >"$SESSION_DIR/z62.log" 2>&1) &
    APP_PID=$!
    wait_until 15 "the main window" sh -c "xdotool search --onlyvisible --name '$MAIN_CAPTION' | grep -q ."
    MAIN_WINDOW=$(xdotool search --onlyvisible --name "$MAIN_CAPTION" | head -n 1)
    # A file on the command line may open a dialog over the window at once; the case takes it from there.
    [ $# -eq 0 ] || return 0
    timeout 5 xdotool windowactivate --sync "$MAIN_WINDOW" || fail "the main window does not become active"
    [ "$CLASSIC_LAYOUT" -eq 1 ] || return 0
    local geometry width height
    geometry=$(xdotool getwindowgeometry --shell "$MAIN_WINDOW") || fail "the main window has no geometry"
    width=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
    height=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
    [ "$width" -eq $CLIENT_WIDTH ] || fail "the main window is $width pixels wide, not $CLIENT_WIDTH"
    # The window is the menu bar over the fixed client area.
    MENU_HEIGHT=$((height - CLIENT_HEIGHT))
    if [ $MENU_HEIGHT -le 10 ] || [ $MENU_HEIGHT -ge 60 ]; then
        fail "no menu bar above the client area (window height $height)"
    fi
}

# Starts everything and tears it all down when the script ends, however it ends; a watchdog
# ends a hung run after LIMIT seconds. A function prepare_CASE, when the case has one, runs
# once the session folder exists and may fill PROGRAM_ARGS, the program's command line; a
# function desktop_ready_CASE runs once the X server and window manager are up, before z62.
begin_session() {
    local program=$1 limit=${2:-60}
    PROGRAM_ARGS=()
    [ -x "$program" ] || fail "no program at $program"
    SESSION_DIR=$(mktemp -d "${TMPDIR:-/tmp}/z62-desktop.XXXXXX")
    trap end_session EXIT
    # shellcheck disable=SC2064 # the limit is known now
    trap "say 'FAIL: the test ran longer than ${limit}s'; describe_desktop; exit 1" USR1
    trap 'exit 1' INT TERM
    # Short sleeps, so that ending the watchdog leaves no sleeper behind.
    (for ((tenths = 0; tenths < limit * 10; ++tenths)); do sleep 0.1; done; kill -USR1 $$) >/dev/null 2>&1 &
    WATCHDOG_PID=$!
    require_tools
    if declare -F "prepare_$CASE" >/dev/null; then "prepare_$CASE"; fi
    start_desktop
    if declare -F "desktop_ready_$CASE" >/dev/null; then "desktop_ready_$CASE"; fi
    start_program "$program" "${PROGRAM_ARGS[@]}"
}

# --- the user's hands --------------------------------------------------------------

active_window() { xdotool getactivewindow 2>/dev/null; }

# Clicks the middle of a channel grid cell (row 0 is the header row, column 0 the number column).
click_cell() {
    local row=$1 column=$2 x=$GRID_LEFT n
    for ((n = 0; n < column; ++n)); do x=$((x + CHANNEL_COLUMN_WIDTHS[n] + 1)); done
    x=$((x + CHANNEL_COLUMN_WIDTHS[column] / 2))
    local y=$((MENU_HEIGHT + GRID_TOP_BELOW_MENU + row * (CHANNEL_ROW_HEIGHT + 1) + CHANNEL_ROW_HEIGHT / 2))
    click_at "$x" "$y"
}

# Clicks a point of the main window, in its own coordinates (0,0 is the top left of the menu bar).
click_at() {
    xdotool mousemove --window "$MAIN_WINDOW" "$1" "$2" || fail "cannot move the mouse to $1,$2"
    xdotool click 1 || fail "cannot click at $1,$2"
    sleep 0.3
}

# Keys and text go to whatever has the focus, as from a keyboard.
press() {
    xdotool key --delay 80 "$@" || fail "cannot press $*"
    sleep 0.3
}

type_text() {
    xdotool type --delay 60 "$1" || fail "cannot type $1"
    sleep 0.3
}

# Waits for a window other than the main window whose caption matches PATTERN to become the
# active one; prints its id.
wait_for_dialog() {
    local pattern=$1 deadline=$((SECONDS + 10)) window
    while [ $SECONDS -lt $deadline ]; do
        window=$(active_window)
        if [ -n "$window" ] && [ "$window" != "$MAIN_WINDOW" ] &&
            xdotool getwindowname "$window" 2>/dev/null | grep -Eq "$pattern"; then
            sleep 0.3  # the dialog's own focus settles
            echo "$window"
            return 0
        fi
        sleep 0.1
    done
    fail "no dialog '$pattern' became active"
}

# Closes the main window as its close button would (through the window manager).
close_main_window() {
    timeout 5 xdotool windowactivate --sync "$MAIN_WINDOW" >/dev/null 2>&1 || fail "the main window cannot be activated"
    press alt+F4
}

# Answers the question about unsaved changes with Save (its default button) and saves under FILE
# in the save dialog, then waits for the program to end.
answer_save_and_name() {
    local file=$1
    wait_for_dialog "$MAIN_CAPTION" >/dev/null
    press Return
    name_in_save_dialog "$file"
    wait_until 10 "z62 to end after the save" sh -c "! kill -0 $APP_PID"
    APP_PID=""
}

# Types FILE into the save dialog, replacing the name it suggests, and saves.
name_in_save_dialog() {
    wait_for_dialog '^Save$' >/dev/null
    press ctrl+a
    type_text "$1"
    press Return
}

# Closes the main window, which has nothing to save: nothing is asked and the program ends.
close_without_question() {
    close_main_window
    wait_until 10 "z62 to end without a question" sh -c "! kill -0 $APP_PID"
    APP_PID=""
}
