#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Drag and drop from another program, and the history menu.
# Part of tests/e2e/run; runs alone too:
#   tests/e2e/areas/40-drops-and-history.sh [--windows ZIP] BUILDDIR
# start_program takes the program's arguments, not the area's:
# shellcheck disable=SC2119
# shellcheck source=tests/e2e/lib.sh
[ -n "${e2e_suite:-}" ] || source "$(dirname "$0")/../lib.sh" "$@"

# --- Drag and drop and the history menu ----------------------------------------

# The window once more, for the additions: a folder handed over from a file
# manager, and the history list's menu. xdotool cannot drag from one program
# to another by itself, so a small Qt program stands in for the file
# manager: it drags the paths it is given as file URLs (and as text) once a
# button goes down in it, and prints how the drop ended. The drag itself is
# the real X11 protocol between two programs, moved by xdotool.
mkdir "$work/dropped" "$work/elsewhere"
touch "$work/elsewhere/photo.jpg"
source_window() { xdotool search --onlyvisible --name '^e2e drag source$' 2>/dev/null | head -n1; }
has_source_window() { [ -n "$(source_window)" ]; }
source_ended() { ! kill -0 "$source_pid" 2>/dev/null; }

# drag_onto WINDOW LEFT TOP WIDTH HEIGHT PATH...: drags the paths from the
# stand-in onto the middle of a control given in twips of the client area.
# Prints the drop action the stand-in saw.
drag_onto() {
    local window=$1 left=$2 top=$3 width=$4 height=$5
    shift 5
    "$drag_source" "$@" >"$work/drag.out" 2>>"$work/program.log" &
    source_pid=$!
    wait_until 10 has_source_window || return 1
    local source
    source=$(source_window)
    xdotool windowmove --sync "$source" 800 500 >/dev/null 2>&1
    sleep 0.3
    window_geometry "$source" || return 1
    local from_x=$((X + 100)) from_y=$((Y + 60))
    window_geometry "$window" || return 1
    local to_x=$((X + (left + width / 2) / twips_per_pixel))
    local to_y=$((Y + menu_height + (top + height / 2) / twips_per_pixel))
    xdotool mousemove --sync "$from_x" "$from_y" mousedown 1
    sleep 0.3
    # In steps, as a hand moves: the drag follows motion, not jumps.
    local i
    for i in 1 2 3 4 5 6 7 8 9 10; do
        xdotool mousemove --sync $((from_x + (to_x - from_x) * i / 10)) $((from_y + (to_y - from_y) * i / 10))
        sleep 0.05
    done
    sleep 0.3
    xdotool mouseup 1
    wait_until 10 source_ended || return 1
    wait "$source_pid" 2>/dev/null
    source_pid=
    cat "$work/drag.out"
}

clipboard_is() { [ "$(xclip -selection clipboard -o 2>/dev/null)" = "$1" ]; }

if start_program; then
    window=$(main_window)
    xdotool windowactivate --sync "$window" >/dev/null 2>&1
    window_geometry "$window"
    menu_height=$((H - client_height_twips / twips_per_pixel))

    # A folder dropped on the label 作成フォルダ名 (Label4: left 105, top 600,
    # 1305 x 255), which takes no drop of its own.
    action=$(drag_onto "$window" 105 600 1305 255 "$work/dropped")
    step "a folder dragged from another program onto the window is taken as a $drop_action ($action)" \
        test "$action" = "$drop_action"
    # Text1, the name field: left 1440, top 550, 5175 x 285. The name typed
    # after the drop goes into the dropped folder.
    click_client "$window" 1440 550 5175 285
    xdotool type --delay 30 'z_dropped'
    xdotool key Return
    step "the dropped folder is the destination: Enter makes the folder in it" \
        wait_until 5 folder_made_in "$work/dropped/z_dropped"

    # A file dropped onto the name field itself: its folder becomes the
    # destination, and the field gets no text from the drop.
    action=$(drag_onto "$window" 1440 550 5175 285 "$work/elsewhere/photo.jpg")
    step "a file dropped onto the name field is taken too ($action)" test "$action" = "$drop_action"
    click_client "$window" 1440 550 5175 285
    xdotool type --delay 30 'from_file'
    xdotool key Return
    step "a dropped file makes its folder the destination, and the field keeps only what was typed" \
        wait_until 5 folder_made_in "$work/elsewhere/from_file"

    # Back to the first folder, for a numbered series: options on (Check1
    # on Frame1 at 2760, 1080; the zero fill goes off with it), count 3
    # (Text3), name a_series, the create button.
    drag_onto "$window" 105 600 1305 255 "$work/dropped" >/dev/null
    click_client "$window" 2880 1080 1150 255
    click_client "$window" 3600 2520 975 285
    xdotool key ctrl+a
    xdotool type --delay 30 '3'
    click_client "$window" 1440 550 5175 285
    xdotool type --delay 30 'a_series'
    click_client "$window" 5160 1080 1455 1695
    series_made() { [ -d "$work/dropped/a_series0" ] && [ -d "$work/dropped/a_series2" ]; }
    step "the create button makes the series a_series0 to a_series2 there" wait_until 5 series_made

    # The history panel (作成履歴, Command3 at 5160, 2880), then a right click
    # on the first entry, a_series0. The menu opens with no item chosen:
    # Down twice is パスをコピー.
    click_client "$window" 5160 2880 1455 495
    sleep 0.5
    windows_before=$(program_windows)
    right_click_first_entry "$window"
    step "a right click on a history entry opens its menu" wait_until 5 menu_open
    if [ -n "${QUILLENDAR_E2E_SCREENSHOTS:-}" ]; then
        import -window root "$QUILLENDAR_E2E_SCREENSHOTS/history_menu.png"
    fi
    xdotool key Down Down Return
    step "パスをコピー puts the entry's path on the clipboard" \
        wait_until 5 clipboard_is "$(native_path "$work/dropped/a_series0")"

    # The same entry's menu from the keyboard, Shift+F10 in the focused
    # list; Up from no item chosen is the last, この一括作成をすべて取り消す.
    windows_before=$(program_windows)
    xdotool key shift+F10
    step "Shift+F10 opens the menu of the selected entry" wait_until 5 menu_open
    xdotool key Up Return
    series_gone() { [ ! -e "$work/dropped/a_series0" ] && [ ! -e "$work/dropped/a_series2" ]; }
    step "この一括作成をすべて取り消す removes the whole series" wait_until 5 series_gone
    step "the folders of other runs stay" test -d "$work/dropped/z_dropped"
    step "undoing a series of empty folders shows no message" no_warning_box
    step "closing the window after the drops ends the program normally" close_program "$window"
else
    fail "the window opens a third time"
fi

e2e_area_end
