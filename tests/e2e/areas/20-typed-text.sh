#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Typed text: the start value and the count take four
# characters, typed, pasted, from the menu, the selection or a drop.
# Part of tests/e2e/run; runs alone too:
#   tests/e2e/areas/20-typed-text.sh [--windows ZIP] BUILDDIR
# start_program takes the program's arguments, not the area's:
# shellcheck disable=SC2119
# shellcheck source=tests/e2e/lib.sh
[ -n "${e2e_suite:-}" ] || source "$(dirname "$0")/../lib.sh" "$@"

# --- Typed text ---------------------------------------------------------------

# The start value and the count take at most four characters however text
# comes in. Each field's text is shown by copying it into the name field and
# making the folder of that name with Enter.

# Sets PX, PY: the screen point of a place given in twips of the client area.
client_point() {
    window_geometry "$1" || return 1
    PX=$((X + $2 / twips_per_pixel))
    PY=$((Y + H - client_height_twips / twips_per_pixel + $3 / twips_per_pixel))
}
# Text3, the count, lies in Frame1 (left 2760, top 1080): left 3600, top
# 2520, 975 x 285.
click_text3() { click_client "$window" 3600 2520 975 285; }
empty_text3() { click_text3 && xdotool key --delay 50 ctrl+a BackSpace; }
# Puts TEXT on the clipboard (and the X selection) from the name field.
clip_text() {
    click_text1 && xdotool key --delay 50 ctrl+a BackSpace &&
        xdotool type --delay 30 "$1" && xdotool key --delay 50 ctrl+a ctrl+c
}
# Makes the folder named after Text3's text.
make_folder_from_text3() {
    click_text3 && xdotool key --delay 50 ctrl+a ctrl+c &&
        click_text1 && xdotool key --delay 50 ctrl+a ctrl+v Return
}

if start_program; then
    window=$(main_window)
    xdotool windowactivate --sync "$window" >/dev/null 2>&1
    # Check1, オプション, on the top edge of Frame1: left 2880, top 1080.
    click_client "$window" 2880 1080 1150 255

    empty_text3
    xdotool type --delay 30 '123456'
    make_folder_from_text3
    step "typing 123456 into the count leaves 1234" wait_until 5 folder_made 1234

    clip_text '98765'
    empty_text3
    xdotool key ctrl+v
    make_folder_from_text3
    step "Ctrl+V of 98765 into the count pastes 9876" wait_until 5 folder_made 9876

    clip_text '1e308'
    empty_text3
    client_point "$window" 4000 2660
    windows_before=$(program_windows)
    xdotool mousemove --sync "$PX" "$PY" click 3
    step "a right click on the count opens its context menu" wait_until 5 menu_open
    # 貼り付け(&P)
    xdotool key p
    make_folder_from_text3
    step "the context menu's 貼り付け of 1e308 into the count pastes 1e30" wait_until 5 folder_made 1e30
    step "the whole 1e308 never lands in the count" test ! -e "$work/cwd/1e308"

    # The middle button pastes the X selection, which Ctrl+A has just set.
    if [ "$x_selection" = yes ]; then
        empty_text3
        clip_text '24680'
        client_point "$window" 4000 2660
        xdotool mousemove --sync "$PX" "$PY" click 2
        make_folder_from_text3
        step "a middle click pastes 2468 of the selection 24680 into the count" wait_until 5 folder_made 2468
    else
        skip "a middle click pastes the selection into the count" "no selection to paste on $system"
    fi

    # Another program's text, dragged onto the count and dropped there.
    empty_text3
    text_source_window() { xdotool search --onlyvisible --name '^e2e text source$' 2>/dev/null | head -n1; }
    has_text_source_window() { [ -n "$(text_source_window)" ]; }
    if [ -x "$text_source" ]; then
        "$text_source" 54321 >>"$work/program.log" 2>&1 &
        source_pid=$!
    fi
    if wait_until 10 has_text_source_window; then
        source=$(text_source_window)
        xdotool windowmove --sync "$source" 800 600 >/dev/null 2>&1
        sleep 0.3
        window_geometry "$source"
        from_x=$((X + 80)) from_y=$((Y + 30))
        client_point "$window" 3700 2660
        xdotool mousemove --sync "$from_x" "$from_y" mousedown 1
        for offset in 5 10 20 40; do
            xdotool mousemove --sync $((from_x - offset)) "$from_y"
            sleep 0.1
        done
        xdotool mousemove --sync "$PX" "$PY"
        sleep 0.3
        xdotool mousemove --sync $((PX + 2)) "$PY"
        sleep 0.3
        xdotool mouseup 1
        sleep 0.3
        xdotool windowactivate --sync "$window" >/dev/null 2>&1
        make_folder_from_text3
        step "dropping another program's 54321 on the count inserts 5432" wait_until 5 folder_made 5432
    else
        fail "the window to drag text from opens ($text_source)"
    fi
    # The text's window has done its part: out of the way, so that the
    # close below reaches the program's window and nothing else.
    if [ -n "$source_pid" ]; then
        kill "$source_pid" 2>/dev/null
        wait "$source_pid" 2>/dev/null
        source_pid=
    fi

    step "closing the third time ends the program normally" close_program "$window"
else
    fail "the window opens a third time"
fi

e2e_area_end
