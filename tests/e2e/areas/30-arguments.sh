#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Arguments: --help, --version and a refused FOLDER without a
# window, and the FOLDER and -- that the window opens on.
# Part of tests/e2e/run; runs alone too:
#   tests/e2e/areas/30-arguments.sh [--windows ZIP] BUILDDIR
# start_program takes the program's arguments, not the area's:
# shellcheck disable=SC2119
# shellcheck source=tests/e2e/lib.sh
[ -n "${e2e_suite:-}" ] || source "$(dirname "$0")/../lib.sh" "$@"

# --- Arguments ------------------------------------------------------------------

# --help and --version answer on the terminal and end before any window is
# made, so they write no position file either. Were a window made, the
# program would not end by itself: timeout ends it.
mkdir "$work/args"
# ends_at_once NAME ARGUMENT...: runs the program in the empty folder
# "args", its output in NAME.out and NAME.err, its status in NAME.status.
ends_at_once() {
    local name=$1
    shift
    (cd "$work/args" && exec timeout $((10 * timeout_scale)) "${program_command[@]}" "$@") \
        >"$work/$name.out.raw" 2>"$work/$name.err.raw"
    echo $? >"$work/$name.status"
    decoded "$work/$name.out.raw" >"$work/$name.out"
    decoded "$work/$name.err.raw" >"$work/$name.err"
}
no_position_file() { [ ! -e "$work/args/default.ini" ]; }
status_is() { [ "$(cat "$work/$1.status")" = "$2" ]; }
first_line_is() { [ "$(head -n1 "$work/$1.out")" = "$2" ]; }

ends_at_once help --help
step "--help ends with status 0" status_is help 0
step "--help prints the usage line" first_line_is help "使い方: quillendar [オプション] [フォルダ]"
step "--help writes no default.ini" no_position_file
ends_at_once version --version
step "--version ends with status 0" status_is version 0
step "--version prints the name and the version" \
    grep -Eq '^quillendar [0-9]+\.[0-9]+\.[0-9]+$' "$work/version.out"
step "--version writes no default.ini" no_position_file
if [ "$system" = Windows ]; then
    # Redirected to a file, the lines end as Windows' own files do.
    crlf_lines() { [ -s "$1" ] && ! grep -qv $'\r$' "$1"; }
    step "--help redirected to a file ends each line in CR LF" crlf_lines "$work/help.out.raw"
fi
# Without any display they answer all the same: the window system is not
# asked for.
for option in help version; do
    (cd "$work/args" && exec env -u DISPLAY -u WAYLAND_DISPLAY timeout $((10 * timeout_scale)) \
        "${program_command[@]}" "--$option") >"$work/${option}_headless.raw" 2>"$work/${option}_headless.err"
    echo $? >"$work/${option}_headless.status"
    decoded "$work/${option}_headless.raw" >"$work/${option}_headless.out"
done
same_answer() { status_is "$1_headless" 0 && cmp -s "$work/$1.out" "$work/$1_headless.out"; }
step "--help without a display ends with status 0 and the usage" same_answer help
step "--version without a display ends with status 0 and the version" same_answer version
# Every refusal too is answered before the window system is asked for: the
# message on standard error and status 2, not Qt's abort for want of a
# display.
refused_headless() { # refused_headless NAME ARGUMENT...
    local name=$1
    shift
    (cd "$work/args" && exec env -u DISPLAY -u WAYLAND_DISPLAY timeout $((10 * timeout_scale)) \
        "${program_command[@]}" "$@") >"$work/$name.out.raw" 2>"$work/$name.err.raw"
    echo $? >"$work/$name.status"
    decoded "$work/$name.err.raw" >"$work/$name.err"
    status_is "$name" 2 && grep -q '^quillendar: ' "$work/$name.err"
}
step "--bogus without a display is refused with status 2" refused_headless bogus --bogus
step "-x without a display is refused with status 2" refused_headless short -x
step "--help --bogus without a display is refused with status 2" refused_headless help_bogus --help --bogus
step "-- -old without a display is refused with status 2" refused_headless old -- -old
refused_in_japanese() { refused_headless no_value --ini-folder && grep -qF -e '--ini-folder の後に' "$work/no_value.err"; }
step "--ini-folder without its value is refused in Japanese" refused_in_japanese
ends_at_once missing "$(native_path "$work/missing")"
step "a missing folder ends with status 2" status_is missing 2
step "a missing folder is told on standard error" \
    grep -qF "$(native_path "$work/missing"): フォルダが見つかりません。" "$work/missing.err"
step "a missing folder writes no default.ini" no_position_file

# A FOLDER, here relative to the working directory, is the destination the
# window opens with: a name typed and Enter make the new folder inside it.
mkdir "$work/target"
if start_program ../target; then
    window=$(main_window)
    xdotool windowactivate --sync "$window" >/dev/null 2>&1
    xdotool key --delay 50 Tab Tab Tab
    xdotool type --delay 30 'e2e_in_target'
    xdotool key Return
    in_target() { [ -d "$work/target/e2e_in_target" ]; }
    step "started with FOLDER, Enter makes the folder inside FOLDER" wait_until 5 in_target
    step "and not in the working directory" test ! -e "$work/cwd/e2e_in_target"
    step "closing the window started with FOLDER ends the program normally" close_program "$window"
    step "the position file stays in the working directory" test ! -e "$work/target/default.ini"
else
    fail "the window opens with FOLDER"
fi

# A folder for default.ini that cannot be made (the folder above it is
# missing too) is told in the box 警告; the window opens all the same and
# writes no position file anywhere.
rm -f "$work/cwd/default.ini"
(cd "$work/cwd" && exec "${program_command[@]}" --ini-folder "$(native_path "$work/no_parent/settings")") \
    >>"$work/program.log" 2>&1 &
app_pid=$!
step "an --ini-folder that cannot be made opens the box 警告" wait_until 15 has_warning_box
dismiss_warning
if wait_until 15 has_main_window; then
    pass "and the window opens after it"
    sleep "$start_pause"
    step "closing that window ends the program normally" close_program "$(main_window)"
    nothing_written() { [ ! -e "$work/cwd/default.ini" ] && [ ! -e "$work/no_parent" ]; }
    step "and it wrote no default.ini" nothing_written
else
    fail "and the window opens after it"
fi

# Qt takes options like -reverse anywhere, also after "--"; the program
# hides them from it, so after "--" such a name is the FOLDER.
mkdir "$work/cwd/-reverse"
if start_program -- -reverse; then
    window=$(main_window)
    xdotool windowactivate --sync "$window" >/dev/null 2>&1
    xdotool key --delay 50 Tab Tab Tab
    xdotool type --delay 30 'e2e_in_reverse'
    xdotool key Return
    in_reverse() { [ -d "$work/cwd/-reverse/e2e_in_reverse" ]; }
    step "started with -- -reverse, Enter makes the folder inside the folder -reverse" wait_until 5 in_reverse
    step "closing the window started with -- -reverse ends the program normally" close_program "$window"
else
    fail "the window opens with -- -reverse"
fi

e2e_area_end
