#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The drives and the folder dialog.
# Part of tests/e2e/run; runs alone too:
#   tests/e2e/areas/80-drives-and-folder-dialog.sh [--windows ZIP] BUILDDIR
# start_program takes the program's arguments, not the area's:
# shellcheck disable=SC2119
# shellcheck source=tests/e2e/lib.sh
[ -n "${e2e_suite:-}" ] || source "$(dirname "$0")/../lib.sh" "$@"

# --- The drives and the folder dialog --------------------------------------------

# Where the system has a second drive and one that is not ready, the drive
# list is worked by keyboard: Alt+Down opens it, the drive's letter picks
# it, Return takes it. Then the folder dialog, by keyboard too.
pick_drive() { xdotool key --delay 300 alt+Down "$1" Return; }
folder_dialog() { xdotool search --onlyvisible --name "^$folder_dialog_title" 2>/dev/null | head -n1; }
has_folder_dialog() { [ -n "$(folder_dialog)" ]; }
no_folder_dialog() { [ -z "$(folder_dialog)" ]; }
only_main_window() { [ "$(program_windows)" -eq 1 ]; }
if [ -n "$second_drive" ]; then
    browse_target=$second_drive/photos
else
    browse_target=$work/browsed
    mkdir "$browse_target"
fi
if start_program; then
    window=$(main_window)
    # Wholly on the screen again, after the keyboard steps' window.
    xdotool windowmove --sync "$window" 150 120 >/dev/null 2>&1
    activate "$window"
    if [ -n "$second_drive" ]; then
        # The window opens with the drive list focused.
        pick_drive "$second_drive_key"
        xdotool key --delay 100 Tab Tab Tab
        xdotool type --delay 30 'on_second_drive'
        xdotool key Return
        step "the second drive picked in the drive list is the destination: Enter makes the folder there" \
            wait_until 5 folder_made_in "$second_drive/on_second_drive"
        xdotool key --delay 100 shift+Tab shift+Tab shift+Tab
        pick_drive "$absent_drive_key"
        step "a drive that is not ready opens the warning box" wait_until 5 has_warning_box
        dismiss_warning
        activate "$window"
        click_text1
        xdotool type --delay 30 'after_absent_drive'
        xdotool key Return
        step "after the warning the drive list is back on the second drive, and so is the destination" \
            wait_until 5 folder_made_in "$second_drive/after_absent_drive"
    else
        skip "the drive list on a second drive and on one that is not ready" "no such drives on $system"
    fi

    # Command4, 参照: left 6000, top 120, 615 x 285.
    click_client "$window" 6000 120 615 285
    step "参照 opens the folder dialog" wait_until 10 has_folder_dialog
    dialog=$(folder_dialog)
    step "the folder dialog is titled exactly $folder_dialog_title" title_is "$dialog" "$folder_dialog_title"
    [ -n "$dialog" ] && activate "$dialog"
    choose_folder "$browse_target"
    step "the folder chosen by keyboard closes the dialog" wait_until 10 no_folder_dialog
    # A dialog left open blocks the window: away with it, or nothing below works.
    [ -n "$(folder_dialog)" ] && activate "$(folder_dialog)" && xdotool key Escape
    # The file name's completion list goes with the dialog, a moment after
    # it: until then it holds the mouse, and a click only closes it.
    wait_until 5 only_main_window
    activate "$window"
    click_text1
    xdotool type --delay 30 'browsed_into'
    xdotool key Return
    step "Enter then makes the folder in the chosen folder" wait_until 5 folder_made_in "$browse_target/browsed_into"
    step "closing the window after the folder dialog ends the program normally" close_program "$window"
else
    fail "the window opens for the drives and the folder dialog"
fi

e2e_area_end
