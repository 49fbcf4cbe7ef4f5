#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What only the Windows program has.
# Part of tests/e2e/run; runs alone too:
#   tests/e2e/areas/90-windows-only.sh [--windows ZIP] BUILDDIR
# start_program takes the program's arguments, not the area's:
# shellcheck disable=SC2119
# shellcheck source=tests/e2e/lib.sh
[ -n "${e2e_suite:-}" ] || source "$(dirname "$0")/../lib.sh" "$@"

# --- What only the Windows program has ------------------------------------------

if [ "$system" = Windows ]; then
    # Started with no console and nothing redirected, as from Explorer or a
    # shortcut, a refusal is a message box; the exit status stays.
    (cd "$work/cwd" && exec "${program_command[@]}" 'Z:\no\such\folder') </dev/null >/dev/null 2>&1 &
    app_pid=$!
    step "a refused FOLDER without a console opens a box titled 警告" wait_until 20 has_warning_box
    [ -n "$(warning_box)" ] && activate "$(warning_box)" && xdotool key Return
    step "Enter closes the box and the program ends" wait_until 5 app_ended
    wait "$app_pid" 2>/dev/null
    status=$?
    app_pid=
    step "the refused FOLDER ends with status 2" test "$status" -eq 2

    # A destination past the old 260-character limit: three folders of 100.
    long="$work/cwd/$(printf 'a%.0s' {1..100})/$(printf 'b%.0s' {1..100})/$(printf 'c%.0s' {1..100})"
    mkdir -p "$long"
    if start_program "$(native_path "$long")"; then
        window=$(main_window)
        activate "$window"
        xdotool key --delay 100 Tab Tab Tab
        xdotool type --delay 50 'e2e_long'
        xdotool key Return
        step "Enter makes a folder in a destination of over 300 characters" \
            wait_until 5 folder_made_in "$long/e2e_long"
        step "closing the window with the long destination ends the program" close_program "$window"
    else
        fail "the window opens on a destination of over 300 characters"
    fi

    # The manifest sets the DPI awareness Qt asks for itself, so Qt's own
    # call is refused as "access denied", which Qt keeps quiet about. Wine 8
    # knows no per-monitor V2 context and refuses it as an invalid parameter
    # (0x57), with or without a manifest: that warning is Wine's.
    # The log holds bytes that are no text (Wine's own output), so grep is
    # told to read it as text: otherwise it answers "binary file matches"
    # and the check sees no line whatever the log holds.
    dpi_warnings() { grep -ai 'dpiawareness' "$1" | grep -av 'COM error 0x57 '; }
    printf 'wine: \0\377\nqt.qpa.window: SetProcessDpiAwarenessContext() failed: Access denied.\n' >"$work/dpi.log"
    step "the DPI check finds a warning in a log with bytes that are no text" test -n "$(dpi_warnings "$work/dpi.log")"
    step "Qt gives no warning on the DPI awareness the manifest set" test -z "$(dpi_warnings "$work/program.log")"
fi

e2e_area_end
