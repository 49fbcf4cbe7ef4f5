# shellcheck shell=bash
# What the end-to-end run (tests/e2e/run) expects of each system it drives:
# how the program starts, how it writes paths, its window class, its folder
# dialog worked by keyboard, the drives it offers and the steps known to
# fail there for now. The scenarios themselves are one suite.
# The variables and functions set here are the runner's to use:
# shellcheck disable=SC2034,SC2317

# use_linux PROGRAM: the Linux build, run directly.
use_linux() {
    system=Linux
    program_command=("$1")
    program_class='^quillendar$'
    # Waits are this many times as long as on a quiet Linux machine.
    timeout_scale=1
    # Seconds from the window showing to its taking keys.
    start_pause=0
    # How many pixels the stored position may be off the window's frame.
    position_slack=0
    # The middle button pastes the X selection into the fields.
    x_selection=yes
    # Qt's folder dialog, titled by the program.
    folder_dialog_title='フォルダを選択してください'
    # A drop from a file manager is taken as a link, never a move.
    drop_action='link'
    # Empty where the window manager's close reaches a window that a
    # dialog blocks; else why it does not.
    blocked_close_dropped=''
    # Empty where the program sees a symbolic link as one; else why not.
    links_unseen=''
    # A second drive and one that is not ready would be mounts, which are
    # not the test's to make here.
    second_drive='' second_drive_key='' absent_drive_key=''
    expected_failures=()
    # Empty where the keys come back at once after Alt+F4 on a dialog.
    keys_after_closed_dialog=''
    native_path() { printf '%s\n' "$1"; }
    # What the program printed, as text.
    decoded() { cat "$1"; }
    # choose_folder PATH: Qt's dialog opens in its file name field; the
    # folder's full path and Enter choose it.
    choose_folder() {
        xdotool type --delay 30 "$1"
        sleep 0.3
        xdotool key Return
    }
}

# use_windows EXE DRIVE_D: the Windows build under Wine, in the prefix that
# wine_prepare_japanese sets up, with D: at DRIVE_D and E: not ready.
use_windows() {
    system=Windows
    program_command=("$WINE64" "$1")
    program_class='^quillendar\.exe$'
    timeout_scale=3
    start_pause=2
    # Wine measures the frame itself, a few pixels off openbox's.
    position_slack=8
    # Windows has no selection for the middle button to paste.
    x_selection=no
    # The Shell's dialog carries the system's caption; the program's title
    # stands above the folder tree.
    folder_dialog_title='フォルダーの参照'
    # Wine hands the drop target only the one action an X drag proposes,
    # a copy, where Windows offers the link beside it.
    drop_action='copy'
    blocked_close_dropped='Wine drops it for a window that a modal dialog has disabled'
    links_unseen='Wine shows a link of the host as the folder it points to'
    second_drive=$2 second_drive_key=d absent_drive_key=e
    expected_failures=()
    # After Alt+F4 on the progress dialog the program activates its window
    # again; Wine gives it the keys only some of the time.
    keys_after_closed_dialog='Wine gives the window the keys after Alt+F4 on its dialog only some of the time'
    
    native_path() { wine_path "$1"; }
    # Redirected, the program writes UTF-8, as on the other systems.
    decoded() { tr -d '\r' <"$1"; }
    # choose_folder PATH, a folder at the top of D:. The Shell's dialog
    # opens with OK focused: Shift+Tab goes into the folder tree, End to its
    # last top item, マイ コンピューター, which Right opens; the drives follow
    # as (C:), (D:), (E:), (Z:), each opened with Right, and a folder's name
    # typed selects it.
    choose_folder() {
        [ "$(dirname "$1")" = "$second_drive" ] || return 1
        xdotool key --delay 400 shift+Tab End Right Down Down Right
        xdotool type --delay 100 "$(basename "$1")"
        sleep 0.5
        xdotool key Return
    }
}

# expected_to_fail DESCRIPTION: the step is on this system's list.
expected_to_fail() {
    local known
    for known in "${expected_failures[@]}"; do
        [ "$known" = "$1" ] && return 0
    done
    return 1
}
