#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a test program in a private mount namespace that holds the volumes
# which produce real file-system faults, and tells the program where they are:
#   QUILLENDAR_FULL_VOLUME          a tiny tmpfs, for the program to fill up
#   QUILLENDAR_READ_ONLY_VOLUME     a read-only bind mount of a folder
#   QUILLENDAR_READ_ONLY_SOURCE     the same folder, writable, to prepare it
#   QUILLENDAR_PRIVATE_MOUNTS       1: mounts the program makes are its own
# The program runs without CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH, so that
# permission bits count even for root. Where the system refuses the namespace
# or a mount, the program still runs and reads the reason from
# QUILLENDAR_FAULTS_UNAVAILABLE: it skips what needs the volumes and says why.
#
# Usage: run_in_namespace.sh TEST_PROGRAM [ARGUMENT...]
set -u

# Runs the program with the permission-bypassing capabilities dropped, where
# capsh can drop them; otherwise as it is (the program notices and skips).
run_without_dac_override() {
    if command -v capsh >/dev/null 2>&1 &&
        capsh --drop=cap_dac_override,cap_dac_read_search -- -c true >/dev/null 2>&1; then
        # The inner shell expands "$0" "$@": the program and its arguments.
        # shellcheck disable=SC2016
        exec capsh --drop=cap_dac_override,cap_dac_read_search -- -c 'exec "$0" "$@"' "$@"
    fi
    exec "$@"
}

if [ "${1-}" = --inside ]; then
    root=$2
    shift 2
    export QUILLENDAR_PRIVATE_MOUNTS=1
    # Directories take no data pages on tmpfs, so a mkdir only runs out of
    # space when the inodes are gone: the inode count is kept small too.
    if ! error=$(mount -t tmpfs -o size=64k,nr_inodes=128,mode=0755 quillendar-full \
        "$root/full" 2>&1); then
        export QUILLENDAR_FAULTS_UNAVAILABLE="mounting a tmpfs was refused: $error"
    elif ! error=$({ mount --bind "$root/writable" "$root/read-only" &&
        mount -o remount,bind,ro "$root/read-only"; } 2>&1); then
        export QUILLENDAR_FAULTS_UNAVAILABLE="a read-only bind mount was refused: $error"
    else
        export QUILLENDAR_FULL_VOLUME="$root/full"
        export QUILLENDAR_READ_ONLY_VOLUME="$root/read-only"
        export QUILLENDAR_READ_ONLY_SOURCE="$root/writable"
    fi
    run_without_dac_override "$@"
fi

if [ $# -eq 0 ]; then
    echo "usage: $0 TEST_PROGRAM [ARGUMENT...]" >&2
    exit 2
fi

root=$(mktemp -d "${TMPDIR:-/tmp}/quillendar-faults.XXXXXX") || exit 1
# The mounts live only in the namespace, so here these are plain folders.
trap 'rm -rf "$root"' EXIT
mkdir "$root/full" "$root/writable" "$root/read-only" || exit 1

# Root gets a mount namespace of its own; anyone else (and root where that is
# refused) a user namespace, in which the mounts are permitted too.
reason=
for flags in "-m" "-rm"; do
    [ "$flags" = -m ] && [ "$(id -u)" -ne 0 ] && continue
    if error=$(unshare $flags --propagation private true 2>&1); then
        unshare $flags --propagation private "$0" --inside "$root" "$@"
        exit $?
    fi
    reason="${reason:+$reason; }unshare $flags: $error"
done

export QUILLENDAR_FAULTS_UNAVAILABLE="no private mount namespace: $reason"
(run_without_dac_override "$@")
