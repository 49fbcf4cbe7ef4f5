#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Folders made from a list, in the dialog 一覧から作成.
# Part of tests/e2e/run; runs alone too:
#   tests/e2e/areas/60-list.sh [--windows ZIP] BUILDDIR
# start_program takes the program's arguments, not the area's:
# shellcheck disable=SC2119
# shellcheck source=tests/e2e/lib.sh
[ -n "${e2e_suite:-}" ] || source "$(dirname "$0")/../lib.sh" "$@"

# --- Folders from a list ---------------------------------------------------------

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

if start_program; then
    window=$(main_window)
    activate "$window"
    # Where the last run left it may be partly off the screen; the clicks
    # below need the whole window, the history panel included.
    xdotool windowmove --sync "$window" 100 60 >/dev/null 2>&1
    sleep 0.3
    window_geometry "$window"
    menu_height=$((H - client_height_twips / twips_per_pixel))

    step "F10 and the menu's last item open the dialog 一覧から作成" open_list_from_menu
    step "the list dialog is titled exactly 一覧から作成" title_is "$(list_dialog)" 一覧から作成
    # The field has the focus: a nested path, an outline row with a tab and
    # the row below it with an empty first cell, and a line named twice.
    xdotool type --delay 30 'list_a/inner'
    xdotool key Return
    xdotool type --delay 30 'list_2026'
    xdotool key Tab
    xdotool type --delay 30 '01'
    xdotool key Return Tab
    xdotool type --delay 30 '02'
    xdotool key Return
    xdotool type --delay 30 'list_a/inner'
    if [ -n "${QUILLENDAR_E2E_SCREENSHOTS:-}" ]; then
        sleep 0.5
        import -window root "$QUILLENDAR_E2E_SCREENSHOTS/folder_list.png"
    fi
    xdotool key ctrl+Return
    list_made() {
        folder_made list_a/inner && folder_made list_2026/01 && folder_made list_2026/02
    }
    step "Ctrl+Enter makes the nested path and the outline's folders" wait_until 5 list_made
    step "the dialog has closed, with no warning" eval 'no_list_dialog && no_warning_box'
    step "the folders are made once each, nothing else" \
        test "$(find "$work/cwd" -path "$work/cwd/list_*" -type d | wc -l)" -eq 5

    # The history panel (Command3), then the first entry's menu: Up from no
    # item chosen is この一括作成をすべて取り消す.
    activate "$window"
    click_client "$window" 5160 2880 1455 495
    sleep 0.5
    windows_before=$(program_windows)
    right_click_first_entry "$window"
    step "a right click on the list's first history entry opens its menu" wait_until 5 menu_open
    xdotool key Up Return
    list_gone() { [ -z "$(find "$work/cwd" -path "$work/cwd/list_*" 2>/dev/null)" ]; }
    step "この一括作成をすべて取り消す removes the whole list, children before parents" wait_until 5 list_gone
    step "undoing the list shows no message" no_warning_box
    # 作成履歴 again hides the panel, so that the places below hold; with the
    # panel shown the window is taller than click_client counts on.
    activate "$window"
    window_geometry "$window"
    xdotool mousemove --sync $((X + (5160 + 1455 / 2) / twips_per_pixel)) \
        $((Y + menu_height + (2880 + 495 / 2) / twips_per_pixel)) click 1
    sleep 0.5

    # A line with .. is refused: 作成 is not offered and Ctrl+Enter makes
    # nothing; Escape closes the dialog.
    activate "$window"
    step "the dialog opens again from the menu" open_list_from_menu
    xdotool type --delay 30 'refused_ok'
    xdotool key Return
    xdotool type --delay 30 '../refused_out'
    xdotool key ctrl+Return
    sleep 0.5
    nothing_refused_made() { has_list_dialog && ! folder_made refused_ok && [ ! -e "$work/refused_out" ]; }
    step "a line with .. keeps the dialog open and makes nothing" nothing_refused_made
    xdotool key Escape
    step "Escape closes the dialog" wait_until 5 no_list_dialog

    # Pasting several lines into the name field opens the dialog with them;
    # the field keeps what it had, which Enter then makes.
    activate "$window"
    click_client "$window" 1440 550 5175 285
    xdotool key ctrl+a BackSpace
    xdotool type --delay 30 'kept_name'
    printf 'pasted_one\npasted_two\n' >"$work/clip.txt"
    xclip -selection clipboard -quiet -i "$work/clip.txt" >/dev/null 2>&1 &
    clip_pid=$!
    sleep 0.3
    xdotool key ctrl+v
    step "pasting two lines into the name field opens the dialog" wait_until 5 has_list_dialog
    xdotool key ctrl+Return
    pasted_made() { folder_made pasted_one && folder_made pasted_two; }
    step "the pasted lines are made" wait_until 5 pasted_made
    kill "$clip_pid" 2>/dev/null
    wait "$clip_pid" 2>/dev/null
    clip_pid=
    activate "$window"
    click_client "$window" 1440 550 5175 285
    xdotool key End Return
    step "the name field kept its text" wait_until 5 folder_made kept_name
    step "closing the window after the list ends the program normally" close_program "$window"
else
    fail "the window opens for the list steps"
fi

e2e_area_end
