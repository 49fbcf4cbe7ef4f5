#!/bin/sh
# SPDX-License-Identifier: MIT
# The latest entry of the package's changelog is the package's version and
# is dated on the release date.
#   check_changelog.sh CHANGELOG VERSION DATE
set -eu
version=$(dpkg-parsechangelog -l "$1" -S Version)
date=$(date -u -d "$(dpkg-parsechangelog -l "$1" -S Date)" +%F)
if [ "$version" != "$2" ] || [ "$date" != "$3" ]; then
    echo "$1: the latest entry is $version of $date; the package is $2 of $3" >&2
    exit 1
fi
