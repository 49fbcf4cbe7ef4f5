#!/bin/sh
# SPDX-License-Identifier: MIT
# Formats each manual page as lintian does and fails on any message from
# groff, and checks that lexgrog finds the page's NAME line for whatis.
#   check_manpages.sh PAGE...
set -u
status=0
for page in "$@"; do
    messages=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    if [ -n "$messages" ]; then
        printf '%s:\n%s\n' "$page" "$messages" >&2
        status=1
    fi
    LC_ALL=C.UTF-8 lexgrog "$page" || status=1
done
exit "$status"
