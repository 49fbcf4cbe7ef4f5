#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs the menu's launcher and the Nautilus script, both configured to start
# fake_program.sh, and checks in which folder the program starts, on which
# destination and with which umask, and that nothing starts when the
# launcher cannot do its part.
#   launcher_test.sh LAUNCHER NAUTILUS_SCRIPT
set -u
launcher=$1
nautilus=$2

failures=0
fail() {
    printf 'FAIL: %s\n' "$1" >&2
    failures=$((failures + 1))
}

# Neither 022 nor 077, so a launcher that sets either shows.
umask 0002
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Spaces, as real names have them.
home="$tmp/home dir"
start="$tmp/start"
mkdir -p "$home" "$start/sub dir" "$tmp/xdg"
touch "$start/notes.txt" "$tmp/not-a-folder"

# What the program reports when started in $1 with the destination $2.
started() {
    printf 'cwd=%s\numask=0002\nargc=1\narg=%s' "$1" "$2"
}
# in_dir DIR COMMAND...: runs COMMAND in DIR.
in_dir() {
    (cd "$1" && shift && "$@")
}
# expect NAME EXPECTED COMMAND...: COMMAND succeeds and prints EXPECTED.
expect() {
    name=$1
    expected=$2
    shift 2
    if ! actual=$("$@" 2>"$tmp/stderr"); then
        fail "$name: failed: $(cat "$tmp/stderr")"
    elif [ "$actual" != "$expected" ]; then
        fail "$name: got [$actual], expected [$expected]"
    fi
}
# refuse NAME COMMAND...: COMMAND fails, says why in one line, and starts
# nothing.
refuse() {
    name=$1
    shift
    if actual=$("$@" 2>"$tmp/stderr"); then
        fail "$name: succeeded"
    elif [ -n "$actual" ]; then
        fail "$name: started the program: [$actual]"
    elif [ ! -s "$tmp/stderr" ]; then
        fail "$name: failed without a message"
    elif [ "$(wc -l <"$tmp/stderr")" -ne 1 ]; then
        fail "$name: more than one line: [$(cat "$tmp/stderr")]"
    fi
}
# mode NAME PATH EXPECTED: PATH has the octal permissions EXPECTED.
mode() {
    actual=$(stat -c %a "$2")
    [ "$actual" = "$3" ] || fail "$1: $2 has mode $actual, expected $3"
}

# The configuration folder, by the XDG base directory rules.
expect "XDG_CONFIG_HOME unset" "$(started "$home/.config/quillendar" "$home")" \
    in_dir "$start" env -u XDG_CONFIG_HOME HOME="$home" "$launcher"
mode "new ~/.config is private" "$home/.config" 700
mode "new configuration folder is private" "$home/.config/quillendar" 700
expect "XDG_CONFIG_HOME absolute" "$(started "$tmp/xdg/quillendar" "$home")" \
    in_dir "$start" env XDG_CONFIG_HOME="$tmp/xdg" HOME="$home" "$launcher"
mode "existing XDG_CONFIG_HOME keeps its mode" "$tmp/xdg" 775
mode "configuration folder under XDG_CONFIG_HOME is private" "$tmp/xdg/quillendar" 700
expect "XDG_CONFIG_HOME empty" "$(started "$home/.config/quillendar" "$home")" \
    in_dir "$start" env XDG_CONFIG_HOME= HOME="$home" "$launcher"
expect "XDG_CONFIG_HOME relative is ignored" "$(started "$home/.config/quillendar" "$home")" \
    in_dir "$tmp" env XDG_CONFIG_HOME=xdg HOME="$home" "$launcher"

# The destination.
expect "absolute folder" "$(started "$home/.config/quillendar" "$start/sub dir")" \
    in_dir "$tmp" env -u XDG_CONFIG_HOME HOME="$home" "$launcher" "$start/sub dir"
expect "relative folder, from where it was started" "$(started "$home/.config/quillendar" "$start/sub dir")" \
    in_dir "$start" env -u XDG_CONFIG_HOME HOME="$home" "$launcher" "sub dir"
expect "empty folder means home" "$(started "$home/.config/quillendar" "$home")" \
    in_dir "$start" env -u XDG_CONFIG_HOME HOME="$home" "$launcher" ""

# Nothing starts when the launcher cannot do its part.
refuse "two folders" in_dir "$start" env HOME="$home" "$launcher" "$start" "$home"
refuse "HOME unset" in_dir "$start" env -u HOME -u XDG_CONFIG_HOME "$launcher"
refuse "configuration folder cannot be made" \
    in_dir "$start" env XDG_CONFIG_HOME="$tmp/not-a-folder" HOME="$home" "$launcher"
refuse "HOME relative" in_dir "$tmp" env -u XDG_CONFIG_HOME HOME="home dir" "$launcher"

# An XDG_CONFIG_HOME that others may write to (mode 1777, as /tmp): what
# another user put there as the configuration folder is not entered, so
# closing the window cannot replace a default.ini elsewhere.
shared="$tmp/shared"
mkdir -m 1777 "$shared"
mkdir "$tmp/documents"
echo mine >"$tmp/documents/default.ini"
ln -s "$tmp/documents" "$shared/quillendar"
refuse "configuration folder is a link" in_dir "$start" env XDG_CONFIG_HOME="$shared" HOME="$home" "$launcher"
rm "$shared/quillendar"
ln -s "$tmp/nowhere" "$shared/quillendar"
refuse "configuration folder is a dangling link" \
    in_dir "$start" env XDG_CONFIG_HOME="$shared" HOME="$home" "$launcher"
[ ! -e "$tmp/nowhere" ] || fail "a dangling link's target was made"
rm "$shared/quillendar"
if [ "$(id -u)" -eq 0 ]; then
    mkdir "$shared/quillendar"
    chown nobody "$shared/quillendar"
    refuse "configuration folder of another user" \
        in_dir "$start" env XDG_CONFIG_HOME="$shared" HOME="$home" "$launcher"
else
    echo "SKIP: configuration folder of another user (needs root to make one)"
fi

# Nautilus runs its scripts in the folder shown, with the selected names as
# arguments.
expect "Nautilus, a folder selected" "$(started "$home/.config/quillendar" "$start/sub dir")" \
    in_dir "$start" env -u XDG_CONFIG_HOME HOME="$home" "$nautilus" "sub dir"
expect "Nautilus, a file selected" "$(started "$home/.config/quillendar" "$start")" \
    in_dir "$start" env -u XDG_CONFIG_HOME HOME="$home" "$nautilus" notes.txt
expect "Nautilus, nothing selected" "$(started "$home/.config/quillendar" "$start")" \
    in_dir "$start" env -u XDG_CONFIG_HOME HOME="$home" "$nautilus"

[ "$failures" -eq 0 ] || exit 1
echo "launcher: all cases passed"
