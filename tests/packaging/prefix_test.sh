#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs the launcher, the Nautilus script, the desktop entry, the Dolphin
# service menu and the Thunar action under prefixes with blanks, quotes and
# shell syntax in their names, a stand-in for the program in their bin/, and
# checks that each of them starts exactly that stand-in and runs nothing
# else. The desktop entry is started by GIO (gio launch) where it is
# installed, and checked with desktop-file-validate where that is.
#   prefix_test.sh CMAKE SOURCE_DIR
set -u
cmake=$1
source_dir=$2

failures=0
fail() {
    printf 'FAIL: %s\n' "$1" >&2
    failures=$((failures + 1))
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
home="$tmp/home"
mkdir -p "$home" "$tmp/folder"
# Whatever a prefix might make a shell run is run in here, where it shows.
cd "$tmp" || exit 1

# What the stand-in reports, started by the launcher with the destination $1.
started() {
    printf 'cwd=%s\numask=%s\nargc=1\narg=%s' "$home/.config/quillendar" "$(umask)" "$1"
}
check() { # check NAME EXPECTED ACTUAL
    [ "$3" = "$2" ] || fail "$1: got [$3], expected [$2]"
}
# The value of KEY in the first group of a desktop file.
desktop_value() {
    sed -n "s/^$2=//p" "$1" | head -n 1
}

# check_prefix PREFIX [no-gio]
check_prefix() {
    prefix=$1
    if ! "$cmake" -DPREFIX="$prefix" -DSOURCE="$source_dir" -DFAKE="$source_dir/tests/packaging/fake_program.sh" \
        -P "$source_dir/tests/packaging/configure_prefix.cmake" >"$tmp/cmake.log" 2>&1; then
        fail "[$prefix]: configuring failed: $(cat "$tmp/cmake.log")"
        return
    fi
    launcher="$prefix/libexec/quillendar/quillendar-launch"
    desktop="$prefix/share/applications/quillendar.desktop"
    export HOME="$home"
    unset XDG_CONFIG_HOME

    check "[$prefix] launcher" "$(started "$home")" "$("$launcher" 2>&1)"
    check "[$prefix] launcher with a folder" "$(started "$tmp/folder")" "$("$launcher" "$tmp/folder" 2>&1)"
    check "[$prefix] Nautilus script" "$(started "$tmp/folder")" \
        "$(cd "$tmp/folder" && "$prefix/share/quillendar/nautilus-script" 2>&1)"

    # Dolphin's action runs the same command as the menu, on the folder.
    check "[$prefix] service menu's command" "$(desktop_value "$desktop" Exec) %f" \
        "$(desktop_value "$prefix/share/kio/servicemenus/quillendar-make-folders-here.desktop" Exec)"
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$desktop" >"$tmp/validate.log" 2>&1 ||
            fail "[$prefix] desktop entry: $(cat "$tmp/validate.log")"
    fi
    if [ "${2-}" != no-gio ] && command -v gio >/dev/null; then
        rm -f "$tmp/report"
        if QUILLENDAR_FAKE_REPORT="$tmp/report" gio launch "$desktop" >"$tmp/gio.log" 2>&1; then
            # GIO does not wait for what it starts.
            for _ in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
                [ -s "$tmp/report" ] && break
                sleep 0.1
            done
            check "[$prefix] menu entry started by GIO" "$(started "$home")" "$(cat "$tmp/report" 2>/dev/null)"
        else
            fail "[$prefix] gio launch: $(cat "$tmp/gio.log")"
        fi
    fi

    # Thunar splits its command by GLib's shell rules, after putting the
    # quoted folder in place of %f: a shell's "set --" splits the same way.
    if command -v xmllint >/dev/null; then
        command=$(xmllint --xpath 'string(//action/command)' "$prefix/share/quillendar/thunar-uca.xml")
        command=$(printf '%s' "$command" | sed "s| %f\$| '$tmp/folder'|; s|%%|%|g")
        eval "set -- $command"
        check "[$prefix] Thunar action's command" "$launcher|$tmp/folder" "$1|${2-}"
    fi

    # The manual page names the launcher and the templates as they are.
    if command -v man >/dev/null; then
        page=$(MANWIDTH=1000 man -l "$prefix/share/man/man1/quillendar.1" 2>&1)
        for path in "$launcher" "$prefix/share/quillendar/nautilus-script" "$prefix/share/quillendar/thunar-uca.xml"; do
            case $page in
                *"$path"*) ;;
                *) fail "[$prefix] the manual page does not name $path" ;;
            esac
        done
    fi

    [ -z "$(find "$tmp" -name pwned)" ] || fail "[$prefix] a prefix ran a command of its own"
}

check_prefix "$tmp/my apps"
check_prefix "$tmp/it's'; touch pwned; '"
check_prefix "$tmp/\"\$(touch pwned)\`touch pwned\` & <x> #"
# GLib 2.74 looks for the program of Exec= before it expands the field codes,
# so it finds no "%%" in a path and refuses such an entry; "%%" is what the
# Desktop Entry rules ask for a "%", and what other starters expand.
check_prefix "$tmp/100% %f" no-gio

[ "$failures" -eq 0 ] || exit 1
echo "prefixes: all cases passed"
