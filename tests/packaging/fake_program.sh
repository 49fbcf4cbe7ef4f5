#!/bin/sh
# SPDX-License-Identifier: MIT
# Stands in for the program in launcher_test.sh and prefix_test.sh: tells
# where it was started, with which umask and with which arguments, on
# standard output or, when QUILLENDAR_FAKE_REPORT names a file, there (for
# a starter that does not pass its output on).
if [ -n "${QUILLENDAR_FAKE_REPORT:-}" ]; then
    exec >"$QUILLENDAR_FAKE_REPORT"
fi
printf 'cwd=%s\n' "$PWD"
printf 'umask=%s\n' "$(umask)"
printf 'argc=%s\n' "$#"
for arg in "$@"; do
    printf 'arg=%s\n' "$arg"
done
