#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The keyboard, the menu by keys, and long series with their
# progress dialog.
# Part of tests/e2e/run; runs alone too:
#   tests/e2e/areas/50-keyboard-and-series.sh [--windows ZIP] BUILDDIR
# start_program takes the program's arguments, not the area's:
# shellcheck disable=SC2119
# shellcheck source=tests/e2e/lib.sh
[ -n "${e2e_suite:-}" ] || source "$(dirname "$0")/../lib.sh" "$@"

# --- Keyboard and long series ---

folder_gone() { [ ! -e "$work/cwd/$1" ]; }
window_height() { window_geometry "$1" && echo "$H"; }

if start_program; then
    window=$(main_window)
    activate "$window"
    xdotool key --delay 50 Tab Tab Tab
    for name in kb_a kb_b kb_c; do
        xdotool type --delay 30 "$name"
        xdotool key Return
        wait_until 5 folder_made "$name"
    done

    # From the name field the history button is the eighth stop.
    short_height=$(window_height "$window")
    xdotool key --delay 50 Tab Tab Tab Tab Tab Tab Tab Tab
    xdotool key Return
    taller() { [ "$(window_height "$window")" -gt "$short_height" ]; }
    step "Return on the focused 作成履歴 button shows the history" wait_until 5 taller

    # Entering the history list puts the focus frame on its first entry,
    # kb_a, without selecting it; Home selects it. Back on 作成取り消し,
    # Return removes it.
    xdotool key --delay 80 shift+Tab Home shift+Tab Return
    step "Home selects the first history entry and Return on 作成取り消し removes its folder" \
        wait_until 5 folder_gone kb_a
    step "the other folders stay and no warning opens" \
        eval 'folder_made kb_b && folder_made kb_c && no_warning_box'
    dismiss_warning
    xdotool key --delay 80 Tab End shift+Tab Return
    step "End selects the last history entry, kb_c, which Return removes" wait_until 5 folder_gone kb_c
    dismiss_warning
    xdotool key --delay 80 Tab Down shift+Tab KP_Enter
    step "Down selects the first entry, kb_b, which the keypad's Enter removes" wait_until 5 folder_gone kb_b
    dismiss_warning

    windows_before=$(program_windows)
    # As on Windows, F10 and a lone Alt highlight メニュー; Down, Return or
    # Space open it, the first item highlighted.
    xdotool key F10
    sleep 0.5
    step "F10 alone opens no menu" menu_closed
    xdotool key Down
    step "F10 and Down open the menu メニュー" wait_until 5 menu_open
    xdotool key Escape
    step "Escape closes the menu again" wait_until 5 menu_closed
    xdotool key --delay 100 F10 Down
    wait_until 5 menu_open
    xdotool key Return
    step "F10, Down and Return choose フォルダ作成, which asks for a name" wait_until 5 has_warning_box
    dismiss_warning
    activate "$window"
    # A click in the name field; the history panel is shown, so the client
    # area is the tall one, 5745 twips.
    window_geometry "$window"
    xdotool mousemove --sync $((X + (1440 + 5175 / 2) / twips_per_pixel)) \
        $((Y + H - 5745 / twips_per_pixel + (550 + 285 / 2) / twips_per_pixel)) click 1
    xdotool key alt
    sleep 0.5
    step "a lone Alt opens no menu" menu_closed
    xdotool key Return
    step "Alt and Return open the menu メニュー" wait_until 5 menu_open
    xdotool key Escape
    wait_until 5 menu_closed
    # Escape gave the focus back to the name field: typing goes there.
    xdotool type --delay 30 'after_menu'
    xdotool key Return
    step "after Escape the keys go to the control that had the focus" wait_until 5 folder_made after_menu

    # Long series. Through the menu, the history panel goes away again
    # (作成履歴の表示, the third item) and the options go on (オプションの使用,
    # the second). Then the name, and the count in Text3, the third stop
    # after the name; the create button is two stops further. Typed counts
    # have four characters at most, so an exponent makes them long enough
    # for the progress dialog on any machine.
    activate "$window"
    xdotool key --delay 100 F10 Down Down Down Return
    wait_until 5 menu_closed
    xdotool key --delay 100 F10 Down Down Return
    wait_until 5 menu_closed
    start_series() { # start_series NAME COUNT
        click_client "$window" 1440 550 5175 285
        xdotool key ctrl+a
        xdotool type --delay 30 "$1"
        xdotool key --delay 50 Tab Tab Tab
        xdotool type --delay 30 "$2"
        xdotool key --delay 50 Tab Tab Return
    }
    progress_box() { xdotool search --onlyvisible --name '^フォルダ作成' 2>/dev/null | head -n1; }
    has_progress_box() { [ -n "$(progress_box)" ]; }
    no_progress_box() { [ -z "$(progress_box)" ]; }
    # The series NAME made NAME + 0 ... NAME + n-1, zero-filled or not, with
    # no gap, and fewer than COUNT.
    series_stopped_early() { # series_stopped_early NAME COUNT
        local made last before=-1 tries=0
        # The folder its worker was making when the series stopped may come
        # a moment later: count once the folder has settled.
        made=$(find "$work/cwd" -mindepth 1 -maxdepth 1 -type d -regex ".*/$1[0-9]+" | wc -l)
        while [ "$made" -ne "$before" ] && [ $tries -lt 20 ]; do
            before=$made
            tries=$((tries + 1))
            sleep 0.3
            made=$(find "$work/cwd" -mindepth 1 -maxdepth 1 -type d -regex ".*/$1[0-9]+" | wc -l)
        done
        last=$(find "$work/cwd" -mindepth 1 -maxdepth 1 -type d -regex ".*/$1[0-9]+" -printf '%f\n' |
            sed "s/^$1//" | sort -n | tail -n1)
        echo "    $made folders made, the last $1$last"
        [ "$made" -gt 0 ] && [ "$made" -lt "$2" ] && [ $((10#$last)) -eq $((made - 1)) ]
    }

    # The window stands partly off the right edge, as its stored position may
    # put it: the dialog centred over it must come back onto the screen.
    xdotool windowmove --sync "$window" 1000 300 >/dev/null 2>&1
    start_series big_ 1e99
    step "a count of 1e99 opens the progress dialog" wait_until 10 has_progress_box
    box=$(progress_box)
    step "the progress dialog is titled exactly フォルダ作成" title_is "$box" フォルダ作成
    step "the progress dialog lies within the screen" on_screen "$box"
    # Printed in full, the count of 1e99 has a hundred digits, which made
    # the dialog 826 pixels wide, past the edge of smaller screens.
    narrow() {
        local main_width box_width
        # Without a window, xwininfo would wait for a click on one.
        [ -n "$box" ] || return 1
        main_width=$(xwininfo -id "$window" | awk '/^ *Width:/ {print $2}')
        box_width=$(xwininfo -id "$box" | awk '/^ *Width:/ {print $2}')
        [ -n "$box" ] && [ "$box_width" -le "$main_width" ]
    }
    step "the count prints short: the dialog is no wider than the main window" narrow
    activate "$box"
    xdotool key Return
    step "Return on the dialog's focused 中止 ends the series" wait_until 5 no_progress_box
    step "the cancelled series stopped before the next folder, without a message" \
        eval 'series_stopped_early big_ 1000000000 && no_warning_box && ! app_ended'

    # Closed by Alt+F4 instead, the dialog leaves the window active and the
    # focus where it was: the keyboard works at once, without a click.
    activate "$window"
    start_series altf4_ 1e99
    if wait_until 10 has_progress_box; then
        activate "$(progress_box)"
        xdotool key --clearmodifiers alt+F4
        step "Alt+F4 on the progress dialog ends the series" wait_until 5 no_progress_box
        if [ -n "$keys_after_closed_dialog" ]; then
            skip "after Alt+F4 on the progress dialog, the keys work at once" "$keys_after_closed_dialog"
        else
            # The window manager hands the activation back on its own, but
            # not within the same instant under load: wait for it, never
            # make it.
            main_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ]; }
            step "after Alt+F4 on the progress dialog, the window is active again by itself" \
                wait_until 5 main_active
            # Counted once the dialog's going has settled, so that the menu
            # is the one window more.
            windows_before=$(program_windows)
            xdotool key --delay 100 F10 Down
            step "after Alt+F4 on the progress dialog, F10 and Down open the menu at once" wait_until 5 menu_open
            xdotool key Escape
            wait_until 5 menu_closed
            # Space on the create button runs the series again, which stops
            # at once on the first folder, made the first time.
            step "and Escape gives the focus back to the create button, whose Space runs it" \
                eval 'xdotool key space && wait_until 10 has_warning_box'
            dismiss_warning
        fi
    else
        fail "a count of 1e99 opens the progress dialog again"
    fi

    # Closing the main window through the window manager while the progress
    # dialog is open: the series stops, and the window closes as ever.
    activate "$window"
    if [ -n "$blocked_close_dropped" ]; then
        skip "closing the window through the window manager during a series" "$blocked_close_dropped"
        step "closing the window after the keyboard steps ends the program normally" close_program "$window"
    elif start_series close_ 1e6 && wait_until 10 has_progress_box; then
        rm -f "$work/cwd/default.ini"
        wmctrl -i -c "$window"
        step "closing the window through the window manager during a series ends the program" \
            wait_until 10 app_ended
        step "the series stopped early, before the next folder" series_stopped_early close_ 1000000
        step "default.ini was written on the way out" test -s "$work/cwd/default.ini"
        if app_ended; then
            wait "$app_pid"
            step "the program ended with status 0" test $? -eq 0
            app_pid=
        fi
    else
        fail "a count of 1e6 opens the progress dialog"
    fi
else
    fail "the window opens for the keyboard steps"
fi

e2e_area_end
