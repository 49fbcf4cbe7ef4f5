#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The format target's script (cmake/format.cmake) on a repository of its own:
# the tracked C++ files, in a sub-folder and with a space in the name too,
# come out formatted with the repository's style, what git does not track or
# is no C++ stays as it was, and a repository without C++ files fails rather
# than passing for formatted.
#   format_test.sh CMAKE CLANG_FORMAT SOURCE_DIR
set -euo pipefail
cmake=$1 clang_format=$2 source_dir=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

format() { "$cmake" -DREPOSITORY="$1" -DCLANG_FORMAT="$clang_format" -P "$source_dir/cmake/format.cmake"; }
formatted() { "$clang_format" --dry-run --Werror "$1" 2>/dev/null; }
failures=0
check() { # check DESCRIPTION COMMAND...
    if "${@:2}"; then echo "PASS: $1"; else echo "FAIL: $1"; failures=$((failures + 1)); fi
}

repo=$work/repo
mkdir -p "$repo/sub dir"
cp "$source_dir/.clang-format" "$repo/"
unformatted='int  main( ){return 0 ;}'
printf '%s\n' "$unformatted" >"$repo/a.cpp"
printf '%s\n' "$unformatted" >"$repo/sub dir/b c.h"
printf '%s\n' "$unformatted" >"$repo/notes.txt"
printf '%s\n' "$unformatted" >"$repo/untracked.cpp"
git -C "$repo" init -q
git -C "$repo" add .clang-format a.cpp "sub dir/b c.h" notes.txt

check "the script ends with status 0" format "$repo"
check "a tracked .cpp is formatted" formatted "$repo/a.cpp"
check "a tracked .h in a folder, with a space in its name, is formatted" formatted "$repo/sub dir/b c.h"
check "the repository's style is used (four spaces)" grep -q '^    return 0;$' "$repo/a.cpp"
check "an untracked .cpp stays as it was" test "$(cat "$repo/untracked.cpp")" = "$unformatted"
check "a file that is no C++ stays as it was" test "$(cat "$repo/notes.txt")" = "$unformatted"

empty=$work/empty
mkdir "$empty"
git -C "$empty" init -q
fails_on_empty() { ! format "$empty" >/dev/null 2>&1; }
check "a repository without C++ files fails" fails_on_empty

[ "$failures" -eq 0 ]
