#!/bin/sh
# SPDX-License-Identifier: MIT
# Stands in for the program in launcher_test.sh: tells where it was started,
# with which umask and with which arguments.
printf 'cwd=%s\n' "$PWD"
printf 'umask=%s\n' "$(umask)"
printf 'argc=%s\n' "$#"
for arg in "$@"; do
    printf 'arg=%s\n' "$arg"
done
