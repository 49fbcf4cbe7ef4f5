#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window: a folder made by Enter, by the create button and
# its tooltip, the warning box from the menu, the failure box of a long
# name, and the position kept in default.ini from one start to the next.
# Part of tests/e2e/run; runs alone too:
#   tests/e2e/areas/10-window.sh [--windows ZIP] BUILDDIR
# start_program takes the program's arguments, not the area's:
# shellcheck disable=SC2119
# shellcheck source=tests/e2e/lib.sh
[ -n "${e2e_suite:-}" ] || source "$(dirname "$0")/../lib.sh" "$@"

if ! start_program; then
    fail "the window opens"
    exit 1
fi
window=$(main_window)
pass "the window opens"
step "the window is titled exactly Quillendar" title_is "$window" Quillendar
xdotool windowactivate --sync "$window" >/dev/null 2>&1

# The window opens with the drive list focused; the name field is the fourth
# stop: drive list, directory list, destination, name.
xdotool key --delay 50 Tab Tab Tab
xdotool type --delay 30 'e2e_enter'
xdotool key Return
step "Enter in the name field makes the folder in the current directory" \
    wait_until 5 folder_made e2e_enter

xdotool type --delay 30 'e2e_button'
# Command1, the create button: left 5160, top 1080, 1455 x 1695 twips.
click_client "$window" 5160 1080 1455 1695
step "the create button makes the folder" wait_until 5 folder_made e2e_button

# Resting on the create button shows what it would make in a tooltip, one
# more window of the program; it goes again when the mouse leaves.
windows_before=$(program_windows)
hover_client "$window" 5160 1080 1455 1695
more_windows() { [ "$(program_windows)" -gt "$windows_before" ]; }
as_many_windows() { [ "$(program_windows)" -le "$windows_before" ]; }
step "resting the mouse on the create button shows its preview tooltip" wait_until 5 more_windows
xdotool mousemove --sync 5 5
step "the tooltip goes when the mouse leaves the button" wait_until 5 as_many_windows

# The name field was emptied by the create button. The menu's first item,
# フォルダ作成, then asks for a name instead of making anything.
before=$(folder_count)
xdotool windowactivate --sync "$window" >/dev/null 2>&1
# The menu メニュー is the first on the menu bar, at its left.
window_geometry "$window"
windows_before=$(program_windows)
xdotool mousemove --sync $((X + 20)) $((Y + (H - client_height_twips / twips_per_pixel) / 2)) click 1
step "a click on メニュー opens the menu" wait_until 5 menu_open
xdotool key Down Return
step "the menu item フォルダ作成 with an empty name opens the warning box 警告" \
    wait_until 5 has_warning_box
step "the empty name makes no folder" test "$(folder_count)" -eq "$before"

box=$(warning_box)
step "the warning box is titled exactly 警告" title_is "$box" 警告
if [ -n "$box" ]; then
    xdotool windowactivate --sync "$box" >/dev/null 2>&1
    xdotool key Return
fi
step "Enter dismisses the warning box" wait_until 5 no_warning_box

# A failure box for a name of 300 characters wraps the path within the box
# and the box within the screen; it was 800 pixels wide and cut the path.
click_client "$window" 1440 550 5175 285
xdotool type --delay 0 "$(printf 'n%.0s' $(seq 300))"
xdotool key Return
step "a name of 300 characters fails with the warning box 警告" wait_until 5 has_warning_box
box=$(warning_box)
narrower_than() { [ -n "$1" ] && [ "$(xwininfo -id "$1" | awk '/^ *Width:/ {print $2}')" -lt "$2" ]; }
step "the failure box lies within the screen" on_screen "$box"
step "the failure box wraps the long path rather than growing to 800 pixels" narrower_than "$box" 800
if [ -n "$box" ]; then
    xdotool windowactivate --sync "$box" >/dev/null 2>&1
    xdotool key Return
fi
step "Enter dismisses the failure box" wait_until 5 no_warning_box

# Move the window somewhere of our choosing, so the stored position is not
# just the default placement.
xdotool windowmove --sync "$window" 150 120 >/dev/null 2>&1
sleep 0.3
# The position as the program writes it: top and left in twips, then CR LF.
position_text() { printf '%d,%d\r\n' $((FRAME_Y * twips_per_pixel)) $((FRAME_X * twips_per_pixel)); }
# stored_position_near FILE: FILE is one line "top,left" CR LF, the frame's
# position within the system's slack.
stored_position_near() {
    [ "$position_slack" -eq 0 ] && { cmp -s "$1" <(position_text); return; }
    LC_ALL=C grep -qzP '\A-?[0-9]+,-?[0-9]+\r\n\z' "$1" || return 1
    local top left
    IFS=, read -r top left <"$1"
    left=${left%$'\r'}
    local dy=$((top / twips_per_pixel - FRAME_Y)) dx=$((left / twips_per_pixel - FRAME_X))
    [ "${dy#-}" -le "$position_slack" ] && [ "${dx#-}" -le "$position_slack" ]
}
frame_position "$window"
position_text >"$work/expected.ini"
step "closing through the window manager ends the program normally" close_program "$window"
step "default.ini holds the closed window's position, $(tr -d '\r\n' <"$work/expected.ini") CR LF" \
    stored_position_near "$work/cwd/default.ini"
if [ -f "$work/cwd/default.ini" ]; then
    od -c "$work/cwd/default.ini" | sed 's/^/    /'
else
    echo "    default.ini is missing"
fi

# The next start in the same folder opens the window where it was closed.
if start_program; then
    window=$(main_window)
    reopened() { frame_position "$window" && stored_position_near "$work/expected.ini"; }
    step "the next start opens the window where it was closed" wait_until 5 reopened
    step "closing the second time ends the program normally" close_program "$window"
else
    fail "the window opens a second time"
fi

e2e_area_end
