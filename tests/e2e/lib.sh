# shellcheck shell=bash
# SPDX-License-Identifier: MIT
# What every area of the end-to-end suite (tests/e2e/run) stands on: the
# arguments, the PASS and FAIL lines and their count, an X server with a
# window manager and a session bus of their own, the helpers on the
# program's windows and the program's own environment. Sourced once, with
# the arguments of the script that sources it; everything it starts ends
# when that script exits. Each area (tests/e2e/areas/*.sh) sources it when
# it runs alone, and ends with e2e_area_end, which prints the count then.
# The functions and variables set here are the areas' to use:
# shellcheck disable=SC2034
set -uo pipefail
e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/e2e/systems.sh
source "$e2e_dir/systems.sh"

zip=''
if [ "${1:-}" = --windows ] && [ $# -eq 3 ] && [ -f "$2" ]; then
    zip=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
    shift 2
elif [ $# -ne 1 ] || [ ! -x "$1/quillendar" ]; then
    set -- ''
fi
if [ ! -x "$1/tests/e2e_drag_source" ]; then
    echo "usage: $0 [--windows ZIP] BUILDDIR (with BUILDDIR/quillendar and the tests built)" >&2
    exit 2
fi
builddir=$(cd "$1" && pwd)
# A window to drag text from, built beside the tests.
text_source=$builddir/tests/e2e_text_source
# A stand-in for a file manager that drags paths onto the window.
drag_source=$builddir/tests/e2e_drag_source

# The window as designed, at 96 dpi: 15 twips a pixel.
readonly twips_per_pixel=15
readonly client_height_twips=3525

passed=0
failed=0
pass() {
    echo "PASS: $*"
    passed=$((passed + 1))
}
fail() {
    echo "FAIL: $*"
    failed=$((failed + 1))
}
expected=0
skipped=0
# step DESCRIPTION COMMAND...: PASS or FAIL by the command's status. A step
# on the system's list of expected failures that fails is an XFAIL; one
# that passes fails, so that the list is kept true.
step() {
    local description=$1
    shift
    if "$@"; then
        if expected_to_fail "$description"; then
            fail "$description (passes on $system now: take it off the expected failures)"
        else
            pass "$description"
        fi
    elif expected_to_fail "$description"; then
        echo "XFAIL: $description (known to fail on $system)"
        expected=$((expected + 1))
    else
        fail "$description"
    fi
}
skip() { # skip DESCRIPTION REASON
    echo "SKIP: $1 ($2)"
    skipped=$((skipped + 1))
}

# Every process this script starts is ended by its own id, newest first.
# Wine's server for the prefix goes before the X server it draws on.
xvfb_pid='' wm_pid='' app_pid='' bus_pid='' source_pid='' clip_pid=''
# Set by the areas: how many of the program's windows showed before a menu
# was asked for, and the height of the menu bar.
windows_before=0 menu_height=0
work=$(mktemp -d)
stop_wine() { :; }
end_process() {
    local pid=$1
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null
        # Give it a moment to go, then make sure it has.
        for _ in 1 2 3 4 5 6 7 8 9 10; do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.2
        done
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
}
cleanup() {
    local pid
    for pid in $clip_pid $source_pid $app_pid $wm_pid $bus_pid; do
        end_process "$pid"
    done
    stop_wine
    [ -z "$xvfb_pid" ] || end_process "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# shellcheck source=tests/wine/env.sh
source "$e2e_dir/../wine/env.sh"
if [ -n "$zip" ]; then
    use_windows "$work/app/quillendar.exe" "$work/wine/drive_d"
    stop_wine() { wine_stop; }
else
    use_linux "$builddir/quillendar"
fi

# wait_until SECONDS COMMAND...: polls the command until it succeeds.
# The seconds are those of a quiet Linux machine, scaled for the system.
wait_until() {
    local deadline=$((SECONDS + $1 * timeout_scale))
    shift
    until "$@"; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}

# --- The X server and the window manager ------------------------------------

# The server that answers on display N is ours when its lock file holds our
# server's id: two runs may race for the same free display.
owns_display() { [ "$(tr -d ' \n' <"/tmp/.X$1-lock" 2>/dev/null)" = "$xvfb_pid" ]; }
read -r first_display last_display <<<"${QUILLENDAR_E2E_DISPLAYS:-110 119}"
for ((n = first_display; n <= last_display; n++)); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    if wait_until 10 xdpyinfo >/dev/null 2>&1 && owns_display "$n"; then
        break
    fi
    # Another server took the display first: try the next one.
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
done
if [ -z "$xvfb_pid" ]; then
    fail "start an X server on a free display of $first_display to $last_display"
    exit 1
fi
pass "X server on $DISPLAY"

openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
if ! wait_until 10 wm_running; then
    fail "start the window manager"
    exit 1
fi
pass "window manager running"

# A session bus of its own, as a desktop session has: without one, libdbus
# gives up half-way through and leaks a buffer that LeakSanitizer reports.
# Where no bus daemon is installed, an address with nothing behind it makes
# Qt fail cleanly.
if command -v dbus-daemon >/dev/null; then
    bus_info=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1 2>/dev/null) || bus_info=
    DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus_info")
    bus_pid=$(sed -n 2p <<<"$bus_info")
fi
if [ -z "$bus_pid" ]; then
    DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
fi
export DBUS_SESSION_BUS_ADDRESS

# --- Helpers on the program's windows ----------------------------------------

# window_title WINDOW: the title as the window system shows it.
window_title() {
    xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME([A-Z0-9_]*) = "\(.*\)"$/\1/p'
}
# title_is WINDOW TITLE: exactly the designed title, nothing added.
title_is() {
    local shown
    shown=$(window_title "$1")
    [ "$shown" = "$2" ] || echo "    shown: 「$shown」"
    [ -n "$1" ] && [ "$shown" = "$2" ]
}

# The program's visible top-level window; its title is the program's name.
main_window() { xdotool search --onlyvisible --name '^Quillendar$' 2>/dev/null | head -n1; }
# The warning box, found also where its title has gained something.
warning_box() { xdotool search --onlyvisible --name '^警告' 2>/dev/null | head -n1; }
no_warning_box() { [ -z "$(warning_box)" ]; }
has_warning_box() { [ -n "$(warning_box)" ]; }
has_main_window() { [ -n "$(main_window)" ]; }
# How many of the program's windows are showing; an open menu is one more.
program_windows() { xdotool search --onlyvisible --class "$program_class" 2>/dev/null | wc -l; }

# Sets X, Y, H: the top left and the height of the window's inside (menu bar
# and client area) on the screen.
window_geometry() {
    local info
    info=$(xwininfo -id "$1") || return 1
    X=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    Y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    H=$(awk '/^ *Height:/ {print $2}' <<<"$info")
}

# Sets FRAME_X, FRAME_Y: the outer top left, frame included, where the
# program measures its position.
frame_position() {
    window_geometry "$1" || return 1
    local extents left top
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ,)
    read -r left _ top _ <<<"$extents"
    FRAME_X=$((X - ${left:-0}))
    FRAME_Y=$((Y - ${top:-0}))
}

# click_client WINDOW LEFT TOP WIDTH HEIGHT: clicks the middle of a control
# given in twips of the client area below the menu bar.
click_client() {
    window_geometry "$1" || return 1
    local menu=$((H - client_height_twips / twips_per_pixel))
    local x=$((X + ($2 + $4 / 2) / twips_per_pixel))
    local y=$((Y + menu + ($3 + $5 / 2) / twips_per_pixel))
    xdotool mousemove --sync "$x" "$y" click 1
}

# hover_client WINDOW LEFT TOP WIDTH HEIGHT: rests the mouse on the middle
# of a control, as a person does to read its tooltip.
hover_client() {
    window_geometry "$1" || return 1
    local menu=$((H - client_height_twips / twips_per_pixel))
    local x=$((X + ($2 + $4 / 2) / twips_per_pixel))
    local y=$((Y + menu + ($3 + $5 / 2) / twips_per_pixel))
    xdotool mousemove --sync "$x" "$y"
    sleep 0.1
    xdotool mousemove --sync $((x + 1)) $((y + 1))
}

# A dialog, frame included, lies on the 1280 x 1024 screen.
on_screen() {
    local extents left right top bottom
    # Without a window, xwininfo would wait for a click on one.
    [ -n "$1" ] && window_geometry "$1" || return 1
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ,)
    read -r left right top bottom <<<"$extents"
    local w
    w=$(xwininfo -id "$1" | awk '/^ *Width:/ {print $2}')
    echo "    at $X,$Y, $w x $H"
    [ $((X - ${left:-0})) -ge 0 ] && [ $((Y - ${top:-0})) -ge 0 ] &&
        [ $((X + w + ${right:-0})) -le 1280 ] && [ $((Y + H + ${bottom:-0})) -le 1024 ]
}

folder_made() { [ -d "$work/cwd/$1" ]; }
folder_count() { find "$work/cwd" -mindepth 1 -maxdepth 1 -type d | wc -l; }
app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }

# start_program [ARGUMENT...]: starts the program in the work folder.
start_program() {
    (cd "$work/cwd" && exec "${program_command[@]}" "$@") >>"$work/program.log" 2>&1 &
    app_pid=$!
    wait_until 15 has_main_window || return 1
    # Some systems show the window a moment before it takes keys.
    sleep "$start_pause"
}

# Closes the window through the window manager, as its close button or
# Alt+F4 does, and waits for the program to end.
close_program() {
    local window=$1
    xdotool windowactivate --sync "$window" >/dev/null 2>&1
    xdotool key --clearmodifiers alt+F4
    wait_until 10 app_ended || return 1
    wait "$app_pid"
    local status=$?
    app_pid=
    return $status
}

# --- The program ---------------------------------------------------------------

# The program's own environment: the X server above at its normal scale, and
# folders of its own.
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING
mkdir "$work/cwd"
if [ "$system" = Windows ]; then
    # The zip unpacked where nothing else is, and nothing of the build on
    # Wine's path: the zip alone must do.
    # Its files are in one folder, Quillendar-VERSION, as 「ここに展開」 makes
    # it: that folder is the program's.
    if ! unzip -q "$zip" -d "$work/unzipped"; then
        fail "unpack $zip"
        exit 1
    fi
    top_level=$(ls -A "$work/unzipped")
    if [[ ! "$top_level" =~ ^Quillendar-[0-9]+\.[0-9]+\.[0-9]+$ ]] || [ ! -f "$work/unzipped/$top_level/quillendar.exe" ]; then
        fail "the zip holds one folder Quillendar-VERSION with quillendar.exe (it holds: $(tr '\n' ' ' <<<"$top_level"))"
        exit 1
    fi
    pass "the zip holds one folder, $top_level"
    mv "$work/unzipped/$top_level" "$work/app"
    unset WINEPATH
    if ! wine_prepare_japanese "$work/wine"; then
        fail "set up a Japanese Wine prefix"
        exit 1
    fi
    # The program draws with Windows' own font list, not the offscreen one.
    unset WINEQT_QPA_FONTDIR
    pass "the zip unpacked into a Japanese Wine prefix"
else
    export LC_ALL=C.UTF-8
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    # Qt's file dialogs keep their history and state in QtProject.conf
    # there: a run's own, so that no earlier run's folders are offered and no
    # other run beside it holds the file's lock while a dialog closes.
    export XDG_CONFIG_HOME="$work/config"
fi

# The window manager does not activate a window that a dialog blocks; a step
# that left one open must not hold the script up.
activate() { timeout 5 xdotool windowactivate --sync "$1" >/dev/null 2>&1; }
# Presses Return in the warning box when one is open, so that a failed step
# does not hold up the next ones.
dismiss_warning() {
    local box
    box=$(warning_box)
    [ -n "$box" ] || return 0
    activate "$box"
    xdotool key Return
    wait_until 5 no_warning_box
}
# A menu or a tooltip is one more window of the program than were showing
# when windows_before was counted.
menu_open() { [ "$(program_windows)" -gt "$windows_before" ]; }
menu_closed() { [ "$(program_windows)" -eq "$windows_before" ]; }
folder_made_in() { [ -d "$1" ]; }
# Text1, the name field: left 1440, top 550, 5175 x 285 twips.
click_text1() { click_client "$window" 1440 550 5175 285; }
# right_click_first_entry WINDOW: a right click on the first row of the
# history list (List1 at 240, 3960 twips in the tall client area).
right_click_first_entry() {
    window_geometry "$1" || return 1
    xdotool mousemove --sync $((X + 240 / twips_per_pixel + 40)) \
        $((Y + menu_height + 3960 / twips_per_pixel + 8)) click 3
}

# The dialog 一覧から作成, which more than one area opens.
list_dialog() { xdotool search --onlyvisible --name '^一覧から作成' 2>/dev/null | head -n1; }
has_list_dialog() { [ -n "$(list_dialog)" ]; }
no_list_dialog() { [ -z "$(list_dialog)" ]; }
# The menu's last item, 一覧から作成..., by the keyboard: F10 opens the menu
# (or highlights its title, which Down opens), and Up wraps round to the
# last item.
open_list_from_menu() {
    windows_before=$(program_windows)
    xdotool key F10
    if ! wait_until 2 menu_open; then
        xdotool key Down
        wait_until 5 menu_open || return 1
    fi
    xdotool key Up Return
    wait_until 5 has_list_dialog
}

# e2e_finish: the output worth reading after a failure, the closing count,
# and the status: non-zero when a step failed.
e2e_finish() {
    if [ $failed -ne 0 ]; then
        for name in help version missing; do
            [ -f "$work/$name.status" ] || continue
            echo "--- $name: status $(cat "$work/$name.status")"
            sed 's/^/    /' "$work/$name.out" "$work/$name.err"
        done
        echo "--- program output"
        sed 's/^/    /' "$work/program.log"
    fi
    echo "e2e ($system): $passed passed, $failed failed, $expected expected to fail, $skipped skipped"
    [ $failed -eq 0 ]
}
# e2e_area_end: an area's last line. Run alone, the area ends with the
# count; within the suite, the next area follows.
e2e_area_end() {
    [ -n "${e2e_suite:-}" ] && return 0
    e2e_finish
    exit
}
