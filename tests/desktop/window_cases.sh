#!/usr/bin/env bash
# The main window under a real X server and window manager, driven with the mouse and keyboard:
# edits still open when the user closes, tabs out or starts a new configuration.
# usage: window_cases.sh CASE PATH/TO/z62 PATH/TO/z62ctl [PATH/TO/z62-radiosim]

readonly CASE=${1:?case name} PROGRAM=${2:?path to z62} CTL=${3:?path to z62ctl} RADIOSIM=${4:-}
source "$(dirname "${BASH_SOURCE[0]}")/desktop_session.sh"

readonly COLUMN_RX=1 COLUMN_TX=2
readonly RECORD_FILE_SIZE=3030

# The saved configuration as z62ctl shows it, after checking it is a whole .Kvf file.
show_saved() {
    local file=$1
    [ -f "$file" ] || fail "nothing was saved at $file"
    local size
    size=$(stat -c %s "$file")
    [ "$size" -eq $RECORD_FILE_SIZE ] || fail "the saved file has $size bytes, not $RECORD_FILE_SIZE"
    "$CTL" show "$file" --lang en || fail "z62ctl cannot show the saved file"
}

# The grid line of one channel in z62ctl's listing ("03  450.00000  450.00000 ...").
channel_line() { grep -E "^$(printf '%02d' "$2")( |\$)" <<<"$1"; }

expect_line() {
    local listing=$1 pattern=$2 what=$3
    grep -Eq "$pattern" <<<"$listing" && return 0
    say "$listing"
    fail "$what"
}

# Typed into a cell and not entered, then the window is closed and Save saves: the value is in the file.
case_close_keeps_typed_cell() {
    click_cell 3 $COLUMN_RX
    type_text 450
    close_main_window
    answer_save_and_name "$SESSION_DIR/closed.Kvf"
    local listing
    listing=$(show_saved "$SESSION_DIR/closed.Kvf") || exit 1
    expect_line "$listing" '^03 +450\.00000' "channel 3 is not saved with RX 450.00000 (got: '$(channel_line "$listing" 3)')"
}

# The same for an option list changed with the keyboard and not left.
case_close_keeps_changed_option() {
    click_at 200 $((MENU_HEIGHT + 40 + 12))            # the "Optional Features" tab
    click_at 188 $((MENU_HEIGHT + 64 + 16 + 14 + 19))  # the squelch list, the page's first control: opens it
    press Escape                                       # shut the drop-down; the list keeps the focus
    press Down                                         # squelch 5 -> 6
    close_main_window
    answer_save_and_name "$SESSION_DIR/closed.Kvf"
    local listing
    listing=$(show_saved "$SESSION_DIR/closed.Kvf") || exit 1
    expect_line "$listing" '^SQL +6$' "the squelch level changed to 6 is not saved (got: '$(grep '^SQL' <<<"$listing")')"
}

# Tab in a cell editor stores the value and gives the grid the focus back: what is typed next
# goes into the grid (channel 1's next cell, or its RX cell again), not into the tool bar.
case_tab_returns_to_grid() {
    click_cell 1 $COLUMN_RX
    type_text 440
    press Tab
    type_text 450
    press Return
    close_main_window
    answer_save_and_name "$SESSION_DIR/tabbed.Kvf"
    local listing
    listing=$(show_saved "$SESSION_DIR/tabbed.Kvf") || exit 1
    expect_line "$listing" '^01 +(440\.00000 +450\.00000|450\.00000)( |$)' \
        "450 typed after Tab did not reach channel 1 (got: '$(channel_line "$listing" 1)')"
}

# New and Don't Save while an editor holds 440: the cleared configuration stays clear after the
# next click. Ctrl+S then asks for a name, as there is no file yet.
case_new_drops_open_edit() {
    click_cell 2 $COLUMN_RX
    type_text 440
    click_at 21 $((MENU_HEIGHT + 20))  # the tool bar's first button, New
    wait_for_dialog "$MAIN_CAPTION" >/dev/null
    press alt+n                        # Don't Save
    click_cell 5 $COLUMN_RX  # a click elsewhere would store an editor left open
    press ctrl+s
    name_in_save_dialog "$SESSION_DIR/new.Kvf"
    close_without_question
    local listing
    listing=$(show_saved "$SESSION_DIR/new.Kvf") || exit 1
    local used
    used=$(grep -E '^(0[1-9]|1[0-6]) +[0-9]' <<<"$listing")
    [ -z "$used" ] || { say "$listing"; fail "channels in use after New: '$used'"; }
}

# New from the options page shows the channel page: a click on a cell right after it reaches the grid.
case_new_shows_channel_page() {
    click_at 200 $((MENU_HEIGHT + 40 + 12))  # the "Optional Features" tab
    click_at 21 $((MENU_HEIGHT + 20))        # New: nothing changed, so nothing is asked
    click_cell 3 $COLUMN_RX
    type_text 450
    press Return
    close_main_window
    answer_save_and_name "$SESSION_DIR/new.Kvf"
    local listing
    listing=$(show_saved "$SESSION_DIR/new.Kvf") || exit 1
    expect_line "$listing" '^03 +450\.00000' \
        "a cell clicked after New did not take 450: no channel page? (got: '$(channel_line "$listing" 3)')"
}

# Whole channels with the keyboard, as a user moves them: a channel chosen by its number cell is
# copied with Ctrl+C, pasted onto another with Ctrl+V and moved down with Ctrl+Down; a channel
# typed afterwards is taken back with Ctrl+Z.
case_rows_with_the_keyboard() {
    readonly COLUMN_NUMBER=0
    click_cell 2 $COLUMN_RX
    type_text 440
    press Return
    click_cell 2 $COLUMN_NUMBER
    press ctrl+c
    click_cell 10 $COLUMN_NUMBER
    press ctrl+v
    press ctrl+Down
    click_cell 5 $COLUMN_RX
    type_text 450
    press Return
    press ctrl+z
    close_main_window
    answer_save_and_name "$SESSION_DIR/rows.Kvf"
    local listing
    listing=$(show_saved "$SESSION_DIR/rows.Kvf") || exit 1
    expect_line "$listing" '^02 +440\.00000' "channel 2 lost its 440 (got: '$(channel_line "$listing" 2)')"
    expect_line "$listing" '^11 +440\.00000' "the pasted channel did not move to 11 (got: '$(channel_line "$listing" 11)')"
    [ -z "$(channel_line "$listing" 10 | grep -E '[0-9]+\.[0-9]')" ] || fail "channel 10 is still in use after the move"
    [ -z "$(channel_line "$listing" 5 | grep -E '[0-9]+\.[0-9]')" ] || fail "Ctrl+Z did not take channel 5 back"
}

# A frequency outside the band typed into a cell is refused where it was typed: Enter, Tab and a
# click on another cell leave the editor open with the text and the focus, and the configuration
# is not changed (the title gains no change mark). The text is then corrected in place, from
# 145.5 to 445.5, and stored.
case_typed_value_refused_at_the_cell() {
    click_cell 3 $COLUMN_RX
    type_text 145.5
    press Return
    press Tab
    click_cell 5 $COLUMN_RX
    local title
    title=$(xdotool getwindowname "$MAIN_WINDOW")
    [ "$title" = "Z62" ] || fail "the refused 145.5 changed the configuration (title '$title')"
    press Home Right BackSpace Home  # 145.5 -> 45.5, the caret at the start
    type_text 4
    press Return
    title=$(xdotool getwindowname "$MAIN_WINDOW")
    [ "$title" = "Z62 *" ] || fail "the corrected 445.5 did not change the configuration (title '$title')"
    close_main_window
    answer_save_and_name "$SESSION_DIR/refused.Kvf"
    local listing
    listing=$(show_saved "$SESSION_DIR/refused.Kvf") || exit 1
    expect_line "$listing" '^03 +445\.50000 +445\.50000' \
        "channel 3 does not hold the corrected 445.5: the typed 145.5 left its editor (got: '$(channel_line "$listing" 3)')"
}

# The grid from the keyboard: a click only chooses a cell, the arrows move the current cell and
# open nothing, and a frequency typed on a cell opens its editor and is stored with Enter. The
# click on channel 2's TX cell and the arrows after it land on its RX cell, which takes 450;
# an editor opened by the click or an arrow would take the digits instead.
case_arrow_keys_move_in_the_grid() {
    click_cell 2 $COLUMN_RX
    type_text 440
    press Return
    click_cell 2 $COLUMN_TX
    press Left Down Up
    type_text 450
    press Return
    close_main_window
    answer_save_and_name "$SESSION_DIR/arrows.Kvf"
    local listing
    listing=$(show_saved "$SESSION_DIR/arrows.Kvf") || exit 1
    expect_line "$listing" '^02 +450\.00000 +440\.00000 ' \
        "channel 2 is not RX 450 / TX 440 after the arrows (got: '$(channel_line "$listing" 2)')"
    [ -z "$(channel_line "$listing" 3 | grep -E '[0-9]+\.[0-9]')" ] || fail "channel 3 came into use: an arrow went too far"
}

# Escape closes an editor and the cell keeps its value: a frequency typed over 440, and the power
# list of the same channel moved from High to Low, are both dropped.
case_escape_restores_a_cell() {
    click_cell 3 $COLUMN_RX
    type_text 440
    press Return
    type_text 450
    press Escape
    press Right Right Right Right  # the TX power cell: High for a new channel
    press Return                   # opens its list
    press Up                       # High -> Low in the list
    press Escape
    close_main_window
    answer_save_and_name "$SESSION_DIR/escaped.Kvf"
    local listing
    listing=$(show_saved "$SESSION_DIR/escaped.Kvf") || exit 1
    expect_line "$listing" '^03 +440\.00000 +440\.00000 +Off +Off +High ' \
        "channel 3 is not as it was before the Escapes (got: '$(channel_line "$listing" 3)')"
}

# z62 FILE.kvfa, as a double click starts it: the access code is asked first; the alignment
# code opens the alignment dialog, and the configuration's band in the settings file stays.
prepare_alignment_file_opens_behind_the_access_code() {
    head -c 164 /dev/zero >"$SESSION_DIR/cal.kvfa"
    PROGRAM_ARGS=("$SESSION_DIR/cal.kvfa")
}

# The size of a window as "WIDTHxHEIGHT".
window_size() {
    local geometry
    geometry=$(xdotool getwindowgeometry --shell "$1") || return 1
    echo "$(sed -n 's/^WIDTH=//p' <<<"$geometry")x$(sed -n 's/^HEIGHT=//p' <<<"$geometry")"
}

case_alignment_file_opens_behind_the_access_code() {
    local code_dialog adjustment
    code_dialog=$(wait_for_dialog '.*')
    [ "$(window_size "$code_dialog")" = "277x145" ] || fail "the first dialog is not the access code ($(window_size "$code_dialog"))"
    type_text kx4417
    press Return
    adjustment=$(wait_for_dialog '.*')
    [ "$adjustment" != "$code_dialog" ] || fail "the alignment dialog did not open"
    local size
    size=$(window_size "$adjustment")
    [ "${size%x*}" -gt 400 ] || fail "the dialog after the code is not the alignment dialog ($size)"
    press Escape  # the alignment dialog
    wait_until 10 "the main window to be active again" sh -c "[ \"\$(xdotool getactivewindow)\" = $MAIN_WINDOW ]"
    local title
    title=$(xdotool getwindowname "$MAIN_WINDOW")
    [ "$title" = "Z62" ] || fail "the alignment file changed the configuration (title '$title')"
    close_without_question
    grep -q '^band min=400000000' "$SESSION_DIR/app/_config.ini" ||
        fail "the band in the settings file changed: $(grep '^band m' "$SESSION_DIR/app/_config.ini" | tr '\n' ' ')"
}

# Two configuration backups in the folder writes keep them in (XDG_DATA_HOME/z62/backups), made
# with z62ctl from channel lists over the demo radio's file: an older one with 446.0 MHz on channel 1 and 446.1 MHz on
# channel 2, a newer one with 446.2 MHz on channel 1 alone.
readonly OLDER_BACKUP=2026-12-01_100000_COM1.Kvf NEWER_BACKUP=2026-12-12_154210_COM1.Kvf
prepare_backup_compared_and_opened_from_the_list() {
    local backups="$SESSION_DIR/data/z62/backups" header
    mkdir -p "$backups"
    header='Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,TStep,Skip,Comment'
    printf '%s\n1,,446.000000,,0,,88.5,88.5,023,NN,FM,12.50,,\n2,,446.100000,,0,,88.5,88.5,023,NN,FM,12.50,,\n' \
        "$header" >"$SESSION_DIR/older.csv"
    printf '%s\n1,,446.200000,,0,,88.5,88.5,023,NN,FM,12.50,,\n' "$header" >"$SESSION_DIR/newer.csv"
    local base
    base="$(dirname "${BASH_SOURCE[0]}")/../fixtures/demo_radio.Kvf"
    "$CTL" import-csv "$SESSION_DIR/older.csv" --base "$base" --output "$backups/$OLDER_BACKUP" >/dev/null || fail "z62ctl cannot make the older backup"
    "$CTL" import-csv "$SESSION_DIR/newer.csv" --base "$base" --output "$backups/$NEWER_BACKUP" >/dev/null || fail "z62ctl cannot make the newer backup"
}

# File > Backups… with the keyboard: the list opens on the newest backup; the user goes down to
# the older one, compares it with the window (the comparison names it), closes the comparison
# and opens the backup: the window then holds the older backup's channels, which Ctrl+Shift+S
# (Save As) saves under another name.
case_backup_compared_and_opened_from_the_list() {
    press alt+f
    press k
    local list compare title
    list=$(wait_for_dialog '^Backups$') || exit 1
    press Down
    press alt+w
    compare=$(wait_for_dialog "^Compare with ${OLDER_BACKUP%.Kvf}[.]Kvf\$") || exit 1
    [ "$compare" != "$list" ] || fail "no comparison window"
    press Escape
    timeout 5 xdotool windowactivate --sync "$list" >/dev/null 2>&1 || fail "the backups window cannot be activated again"
    sleep 0.3
    press alt+o
    wait_until 10 "the older backup to open" sh -c "xdotool getwindowname $MAIN_WINDOW | grep -qF '$OLDER_BACKUP'"
    title=$(xdotool getwindowname "$MAIN_WINDOW")
    [ "$title" = "Z62 - $OLDER_BACKUP" ] || fail "the window's title after Open is '$title'"
    timeout 5 xdotool windowactivate --sync "$MAIN_WINDOW" >/dev/null 2>&1 || fail "the main window cannot be activated"
    press ctrl+shift+s
    name_in_save_dialog "$SESSION_DIR/opened.Kvf"
    wait_until 10 "the title to name the saved file" sh -c "xdotool getwindowname $MAIN_WINDOW | grep -qx 'Z62 - opened.Kvf'"
    close_without_question
    local listing
    listing=$(show_saved "$SESSION_DIR/opened.Kvf") || exit 1
    expect_line "$listing" '^01 +446\.00000' "channel 1 is not the older backup's (got: '$(channel_line "$listing" 1)')"
    expect_line "$listing" '^02 +446\.10000' "channel 2 is not the older backup's (got: '$(channel_line "$listing" 2)')"
}

# A configuration file to work on: channel 1 at 446.0 MHz over the demo radio's file.
prepare_ctrl_s_saves_to_the_current_file() {
    local header='Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,TStep,Skip,Comment'
    printf '%s\n1,,446.000000,,0,,88.5,88.5,023,NN,FM,12.50,,\n' "$header" >"$SESSION_DIR/list.csv"
    "$CTL" import-csv "$SESSION_DIR/list.csv" --base "$(dirname "${BASH_SOURCE[0]}")/../fixtures/demo_radio.Kvf" \
        --output "$SESSION_DIR/mine.Kvf" >/dev/null || fail "z62ctl cannot make the configuration file"
}

# Ctrl+O opens the file; a cell is changed; Ctrl+S writes it to that file with no dialog, and the
# title loses its change mark; closing then asks nothing.
case_ctrl_s_saves_to_the_current_file() {
    press ctrl+o
    wait_for_dialog '^Open$' >/dev/null
    type_text "$SESSION_DIR/mine.Kvf"
    press Return
    wait_until 10 "the file to open" sh -c "xdotool getwindowname $MAIN_WINDOW | grep -qx 'Z62 - mine.Kvf'"
    click_cell 3 $COLUMN_RX
    type_text 450
    press Return
    local title
    title=$(xdotool getwindowname "$MAIN_WINDOW")
    [ "$title" = "Z62 - mine.Kvf *" ] || fail "the changed cell is not marked in the title ('$title')"
    press ctrl+s
    wait_until 10 "the change mark to go" sh -c "xdotool getwindowname $MAIN_WINDOW | grep -qx 'Z62 - mine.Kvf'"
    sleep 0.5
    [ "$(active_window)" = "$MAIN_WINDOW" ] || fail "Ctrl+S opened a window: '$(xdotool getwindowname "$(active_window)")'"
    local listing
    listing=$(show_saved "$SESSION_DIR/mine.Kvf") || exit 1
    expect_line "$listing" '^01 +446\.00000' "channel 1 of the file is gone (got: '$(channel_line "$listing" 1)')"
    expect_line "$listing" '^03 +450\.00000' "Ctrl+S did not save channel 3 (got: '$(channel_line "$listing" 3)')"
    close_without_question
}

# A window with nothing changed closes at once, and writes its settings file.
case_close_without_changes_asks_nothing() {
    rm -f "$SESSION_DIR/app/_config.ini"
    close_without_question
    [ -s "$SESSION_DIR/app/_config.ini" ] || fail "closing did not write the settings file"
}

# A radio that answers slowly (a 9600-baud line and 150 ms before each answer), on COM1, written
# without the preview: the backup is saved right before the first block goes out.
prepare_write_cancelled_on_a_paced_radio() {
    [ -x "$RADIOSIM" ] || fail "no z62-radiosim at '$RADIOSIM'"
    "$RADIOSIM" --demo --paced --turnaround 150 --memory "$SESSION_DIR/radio.mem" --link "$SESSION_DIR/radio" \
        >"$SESSION_DIR/radiosim.log" 2>&1 &
    SIM_PID=$!
    wait_until 10 "the simulated radio" test -L "$SESSION_DIR/radio"
    SETTINGS_LINES="Port=1
AutoSeachPort=0
PreviewBeforeWrite=0
[ports]
COM1=$SESSION_DIR/radio
"
}

# Waits for a window other than the main window and the windows given to become the active one; prints its id.
wait_for_another_dialog() {
    local deadline=$((SECONDS + 10)) window
    while [ $SECONDS -lt $deadline ]; do
        window=$(active_window)
        if [ -n "$window" ] && [ "$window" != "$MAIN_WINDOW" ] && ! printf '%s\n' "$@" | grep -qx "$window"; then
            sleep 0.3
            echo "$window"
            return 0
        fi
        sleep 0.1
    done
    fail "no new dialog became active"
}

# Write, Start, and Cancel while the blocks are being written, answered "Stop now" (Alt+S): the run
# stops at the next block and ends the radio's session; the radio holds part of the new
# configuration (its first blocks, not its tenth channel), and the backup saved before the write
# holds what the radio held. The message closes with Enter and the window is usable again.
case_write_cancelled_on_a_paced_radio() {
    local backups="$SESSION_DIR/data/z62/backups" program question message
    press ctrl+w
    program=$(wait_for_dialog '^Write to radio$') || exit 1
    xdotool mousemove --window "$program" 105 93 click 1 || fail "cannot click Start"
    wait_until 30 "the backup before the write" sh -c "ls '$backups'/*.Kvf"
    # Seven blocks of calibration are read after the backup, then the blocks are written.
    sleep 1.6
    xdotool mousemove --window "$program" 215 93 click 1 || fail "cannot click Cancel"
    question=$(wait_for_another_dialog "$program") || exit 1
    [ "$(xdotool getwindowname "$question")" = "Write to radio" ] || fail "the question is '$(xdotool getwindowname "$question")'"
    press alt+s
    message=$(wait_for_another_dialog "$program" "$question") || exit 1
    # The radio saves its memory when a session is ended: the stop sent the end byte.
    wait_until 5 "the radio to be sent its end byte" test -f "$SESSION_DIR/radio.mem"
    press Return
    wait_until 10 "the programming dialog to close" sh -c "! xdotool search --onlyvisible --name '^Write to radio\$'"
    timeout 5 xdotool windowactivate --sync "$MAIN_WINDOW" >/dev/null 2>&1 || fail "the main window cannot be activated"

    local saved
    saved=$(ls "$backups"/*.Kvf)
    [ "$(wc -l <<<"$saved")" -eq 1 ] || fail "not one backup: $saved"
    "$CTL" read --port "$SESSION_DIR/radio" --output "$SESSION_DIR/after.Kvf" >"$SESSION_DIR/ctl.log" 2>&1 ||
        fail "z62ctl cannot read the radio after the stop: $(cat "$SESSION_DIR/ctl.log")"
    local before after
    before=$(show_saved "$saved") || exit 1
    after=$(show_saved "$SESSION_DIR/after.Kvf") || exit 1
    expect_line "$before" '^10 +477\.00000' "the backup does not hold the demo radio's channel 10 (got: '$(channel_line "$before" 10)')"
    expect_line "$after" '^10 +477\.00000' \
        "channel 10 was written: the write went on after Stop now (got: '$(channel_line "$after" 10)')"
    [ "$before" != "$after" ] || fail "the radio holds what it held before: nothing was written before the stop"
}

# A 1600 x 1000 screen at scale 2 leaves the window 800 x 500 of Qt's pixels, less than its classic size.
prepare_window_fits_the_screen_at_scale_2() {
    SCREEN_SIZE=1600x1000x24
    PROGRAM_ENV=(QT_SCALE_FACTOR=2)
    CLASSIC_LAYOUT=0
}

# The main window's place on the screen, frame included, as "LEFT TOP RIGHT BOTTOM" in screen pixels
# (the right and bottom ones past the window), then the top of its inside.
window_frame_extent() {
    local info x y width height extents left right top bottom
    info=$(xwininfo -id "$MAIN_WINDOW") || return 1
    x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    width=$(sed -n 's/^ *Width: *//p' <<<"$info")
    height=$(sed -n 's/^ *Height: *//p' <<<"$info")
    extents=$(xprop -id "$MAIN_WINDOW" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
    IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
    echo "$((x - left)) $((y - top)) $((x + width + right)) $((y + height + bottom)) $y"
}

expect_inside_the_screen() {
    local what=$1 left top right bottom inside
    read -r left top right bottom inside <<<"$(window_frame_extent)" || fail "the main window has no geometry"
    [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right" -le 1600 ] && [ "$bottom" -le 1000 ] ||
        fail "$what, the window with its frame spans $left,$top to $right,$bottom, beyond the 1600x1000 screen"
    echo "$((right - left)) $((bottom - top))"
}

# At scale 2 on a 1600 x 1000 screen the window opens wholly on the screen, its title bar, menu bar
# and status bar with it; a double click on its title bar maximises it, and closing keeps that in the
# settings file, with the size it goes back to. (The classic fixed window, 877 x 552 at scale 2, is
# 1754 x 1104 screen pixels: beyond the screen, and it cannot be maximised.)
case_window_fits_the_screen_at_scale_2() {
    local size width height
    size=$(expect_inside_the_screen "opened") || exit 1
    read -r width height <<<"$size"
    local left top right bottom y
    read -r left top right bottom y <<<"$(window_frame_extent)"
    [ "$y" -gt "$top" ] || fail "no title bar above the window to take hold of"
    xdotool mousemove $(((left + right) / 2)) $(((top + y) / 2)) click --repeat 2 --delay 120 1 ||
        fail "cannot double-click the title bar"
    wait_until 10 "the window to be maximised" sh -c \
        "xprop -id $MAIN_WINDOW _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ"
    sleep 0.5
    local maximised
    maximised=$(expect_inside_the_screen "maximised") || exit 1
    read -r width height <<<"$maximised"
    [ "$width" -eq 1600 ] && [ "$height" -ge 960 ] || fail "the maximised window, with its frame, is ${width}x$height"
    close_without_question
    local settings="$SESSION_DIR/app/_config.ini"
    grep -q '^Maximized=1' "$settings" || fail "the settings file does not keep the maximised state: $(grep -A5 '^\[window\]' "$settings" | tr '\n' ' ')"
    local kept_width
    kept_width=$(sed -n 's/^Width=//p' "$settings")
    [ -n "$kept_width" ] && [ "$kept_width" -le 800 ] ||
        fail "the settings file keeps no normal width within the screen (Width=$kept_width)"
}

declare -F "case_$CASE" >/dev/null || fail "no case '$CASE'"
begin_session "$PROGRAM" 60
"case_$CASE"
say "PASS: $CASE"
