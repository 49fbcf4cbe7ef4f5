#!/bin/sh
# SPDX-License-Identifier: MIT
# desktop-file-validate for a Dolphin service menu. Its type is KDE's
# Service, for which the freedesktop rules know neither MimeType nor Actions,
# although those are the two keys KIO reads: those two complaints are
# expected, and any other message fails.
#   validate_service_menu.sh DESKTOP_FILE_VALIDATE FILE
set -u
grep -qx 'Type=Service' "$2" || {
    echo "$2: not a service menu (Type=Service)" >&2
    exit 1
}
unexpected=$("$1" "$2" 2>&1 |
    grep -v -e 'key "MimeType" is present in group "Desktop Entry", but the type is "Service"' \
        -e 'key "Actions" is present in group "Desktop Entry", but the type is "Service"')
if [ -n "$unexpected" ]; then
    printf '%s\n' "$unexpected" >&2
    exit 1
fi
