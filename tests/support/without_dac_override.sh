#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a test program without CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH, so
# that permission bits keep even root out of a folder. Where capsh cannot
# drop them (no capsh, or not root, who has them not anyway), the program
# runs as it is; its cases that need the bits to count skip when they do not.
#   without_dac_override.sh TEST_PROGRAM [ARGUMENT...]
set -u
if [ $# -eq 0 ]; then
    echo "usage: $0 TEST_PROGRAM [ARGUMENT...]" >&2
    exit 2
fi
if command -v capsh >/dev/null 2>&1 &&
    capsh --drop=cap_dac_override,cap_dac_read_search -- -c true >/dev/null 2>&1; then
    # The inner shell expands "$0" "$@": the program and its arguments.
    # shellcheck disable=SC2016
    exec capsh --drop=cap_dac_override,cap_dac_read_search -- -c 'exec "$0" "$@"' "$@"
fi
exec "$@"
