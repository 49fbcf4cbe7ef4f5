#!/bin/sh
# The system layer and the logic run on Qt Core alone.
#   core_only.sh includes QTCORE_DIR FOLDER...  every Qt header that a file of
#                                              the folders includes is Qt Core's
#   core_only.sh links PROGRAM                  the program needs no Qt Gui or
#                                              Widgets library
set -eu
mode=$1
shift
case $mode in
includes)
    core=$1
    shift
    headers=$(grep -rhoE '^#include <Q[A-Za-z]*(/[a-z_]+\.h)?>' "$@" | sed -E 's/^#include <(.*)>$/\1/' | sort -u)
    status=0
    for header in $headers; do
        if [ ! -e "$core/${header#QtCore/}" ]; then
            echo "not a Qt Core header: $header, included by:"
            grep -rlF "#include <$header>" "$@"
            status=1
        fi
    done
    exit $status
    ;;
links)
    needed=$(readelf -d "$1" | grep NEEDED || true)
    if printf '%s\n' "$needed" | grep -E 'libQt6(Gui|Widgets|OpenGL)'; then
        echo "$1 links more than Qt Core"
        exit 1
    fi
    printf '%s\n' "$needed"
    ;;
*)
    echo "usage: core_only.sh includes QTCORE_DIR FOLDER... | links PROGRAM" >&2
    exit 2
    ;;
esac
