#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Folders from a list as a folder-structure tool. A tree copied from a folder with
# フォルダから読み込む..., a range line after it, the list saved with
# ファイルに保存... and loaded again with ファイルから読み込む..., made in one go
# and undone in one go.
# Part of tests/e2e/run; runs alone too:
#   tests/e2e/areas/65-list-tool.sh [--windows ZIP] BUILDDIR
# start_program takes the program's arguments, not the area's:
# shellcheck disable=SC2119
# shellcheck source=tests/e2e/lib.sh
[ -n "${e2e_suite:-}" ] || source "$(dirname "$0")/../lib.sh" "$@"

chooser() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1; }
has_chooser() { [ -n "$(chooser "$1")" ]; }
no_chooser() { [ -z "$(chooser "$1")" ]; }
# Names a path in the chooser titled $1, which has the focus on its name
# field, and takes it.
choose() {
    wait_until 5 has_chooser "$1" || return 1
    sleep 0.5
    xdotool key ctrl+a
    xdotool type --delay 20 "$2"
    sleep 0.5
    # The first Return may only take the completion that popped up.
    xdotool key Return
    wait_until 2 no_chooser "$1" && return 0
    xdotool key Return
    wait_until 5 no_chooser "$1"
}

mkdir -p "$work/tree_src/年度/4月" "$work/tree_src/年度/5月" "$work/tree_src/資料"
: >"$work/tree_src/資料/memo.txt"
tree_link=
if [ -z "${links_unseen:-}" ]; then
    ln -s "$work/tree_src/資料" "$work/tree_src/link"
    tree_link=1
fi

if [ "$system" != Linux ]; then
    # Windows' own file and folder choosers are driven otherwise.
    skip "a tree copied, a range, saved and loaded again" "the choosers are the system's own on $system"
elif start_program; then
    window=$(main_window)
    activate "$window"
    xdotool windowmove --sync "$window" 100 60 >/dev/null 2>&1
    sleep 0.3
    step "the list dialog opens for the tree" open_list_from_menu
    # From the field, Ctrl+Tab leaves it for the preview; the buttons follow.
    xdotool key ctrl+Tab Tab Tab space
    step "フォルダから読み込む... takes the tree's folder" choose フォルダから読み込む "$work/tree_src"
    sleep 0.5
    # The focus is back in the field, at its end.
    xdotool key ctrl+End Return
    xdotool type --delay 30 'range_{01..03}'
    xdotool key ctrl+Tab Tab Tab Tab space
    step "ファイルに保存... saves the list as CSV" choose ファイルに保存 "$work/saved.csv"
    saved_as_csv() { [ -f "$work/saved.csv" ] && head -c 3 "$work/saved.csv" | od -An -tx1 | grep -q 'ef bb bf'; }
    step "the saved list is UTF-8 with its mark" wait_until 5 saved_as_csv
    step "and holds the tree and the range line" grep -q 'range_{01..03}' "$work/saved.csv"
    # Back to the field, emptied, and the saved file loaded again.
    xdotool key shift+Tab shift+Tab shift+Tab shift+Tab ctrl+a BackSpace
    xdotool key ctrl+Tab Tab space
    step "ファイルから読み込む... loads the saved list" choose ファイルから読み込む "$work/saved.csv"
    sleep 0.5
    xdotool key ctrl+Return
    tree_made() {
        folder_made 年度/4月 && folder_made 年度/5月 && folder_made 資料 &&
            folder_made range_01 && folder_made range_03
    }
    step "the tree and the range are made in the destination at once" wait_until 5 tree_made
    step "no file of the tree is copied" test ! -e "$work/cwd/資料/memo.txt"
    if [ -n "$tree_link" ]; then
        step "the tree's link is not followed" test ! -e "$work/cwd/link"
    fi
    step "the list closed without a warning" eval 'no_list_dialog && no_warning_box'

    activate "$window"
    click_client "$window" 5160 2880 1455 495
    sleep 0.5
    windows_before=$(program_windows)
    right_click_first_entry "$window"
    step "the list's history entry opens its menu" wait_until 5 menu_open
    xdotool key Up Return
    tree_gone() { [ ! -e "$work/cwd/年度" ] && [ ! -e "$work/cwd/資料" ] && [ ! -e "$work/cwd/range_02" ]; }
    step "この一括作成をすべて取り消す removes the tree and the range in one go" wait_until 5 tree_gone
    # Whatever stayed open is closed, so that the steps after these hold.
    for title in ファイルから読み込む ファイルに保存 フォルダから読み込む; do
        has_chooser "$title" && xdotool key Escape && sleep 0.3
    done
    has_list_dialog && xdotool key Escape && sleep 0.3
    step "closing the window after the tree ends the program normally" close_program "$window"
else
    fail "the window opens for the tree steps"
fi

e2e_area_end
