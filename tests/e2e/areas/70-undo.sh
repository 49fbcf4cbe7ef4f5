#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Undo where another program has been.
# Part of tests/e2e/run; runs alone too:
#   tests/e2e/areas/70-undo.sh [--windows ZIP] BUILDDIR
# start_program takes the program's arguments, not the area's:
# shellcheck disable=SC2119
# shellcheck source=tests/e2e/lib.sh
[ -n "${e2e_suite:-}" ] || source "$(dirname "$0")/../lib.sh" "$@"

# --- Undo where another program has been ---

# A folder made through sub/, then sub moved away and a link to another
# folder holding an empty folder of that name put in its place: 作成取り消し
# leaves both and says why.
mkdir -p "$work/cwd/sub" "$work/other/swapped"
if start_program; then
    window=$(main_window)
    activate "$window"
    xdotool key --delay 50 Tab Tab Tab
    xdotool type --delay 30 'sub/swapped'
    xdotool key Return
    step "Enter makes sub/swapped" wait_until 5 folder_made sub/swapped
    if [ -z "$links_unseen" ]; then
        mv "$work/cwd/sub" "$work/cwd/sub.made"
        ln -s "$work/other" "$work/cwd/sub"
    fi
    # The history button is the eighth stop from the name field; then the
    # only entry, and 作成取り消し.
    xdotool key --delay 50 Tab Tab Tab Tab Tab Tab Tab Tab Return
    sleep 0.5
    xdotool key --delay 80 shift+Tab Home shift+Tab
    if [ -z "$links_unseen" ]; then
        xdotool key Return
        step "作成取り消し through a swapped-in link says why it removes nothing" wait_until 5 has_warning_box
        if [ -n "${QUILLENDAR_E2E_SCREENSHOTS:-}" ]; then
            import -window root "$QUILLENDAR_E2E_SCREENSHOTS/link_on_the_way.png"
        fi
        both_stay() { [ -d "$work/other/swapped" ] && [ -d "$work/cwd/sub.made/swapped" ]; }
        step "the link's target keeps its folder, and the made folder stays" both_stay
        dismiss_warning
        rm "$work/cwd/sub"
        mv "$work/cwd/sub.made" "$work/cwd/sub"
    else
        skip "作成取り消し through a swapped-in link" "$links_unseen"
    fi

    # The folder gone: the question, declined with Return (No is the
    # default), and nothing after it.
    rmdir "$work/cwd/sub/swapped"
    activate "$window"
    xdotool key Return
    step "作成取り消し of a gone folder asks whether to drop the entry" wait_until 5 has_warning_box
    box=$(warning_box)
    activate "$box"
    xdotool key Return
    step "declined, the question closes" wait_until 5 no_warning_box
    sleep 1
    step "and no other box follows it" no_warning_box
    step "closing the window ends the program normally" close_program "$window"
else
    fail "the window opens for the undo steps"
fi

e2e_area_end
