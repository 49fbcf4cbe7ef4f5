#!/bin/sh
# SPDX-License-Identifier: MIT
# Checks that the Windows program file carries its manifest and its version
# information, as Windows and Explorer read them.
#   check_windows_resources.sh PROGRAM.exe WINDRES VERSION
set -eu
exe=$1 windres=$2 version=$3
rc=$("$windres" -i "$exe" -O rc)
status=0
has() { # has DESCRIPTION FIXED-TEXT
    if printf '%s\n' "$rc" | grep -qF -- "$2"; then
        echo "ok: $1"
    else
        echo "MISSING: $1 ($2)"
        status=1
    fi
}
major=${version%%.*} rest=${version#*.}
minor=${rest%%.*} patch=${rest#*.}
has "a manifest" '/* RT_MANIFEST */'
has "run as the invoking user" 'level=""asInvoker""'
has "Windows 7 supported" '{35138b9a-5d96-4fbd-8e2d-a2440225f93a}'
has "Windows 8 supported" '{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}'
has "Windows 8.1 supported" '{1f676c76-80e1-4239-95bb-83d0f6d0da78}'
has "Windows 10 and 11 supported" '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}'
has "the common controls 6" 'name=""Microsoft.Windows.Common-Controls"" version=""6.0.0.0""'
has "long paths" '>true</longPathAware>'
has "per-monitor DPI awareness" '>PerMonitorV2</dpiAwareness>'
has "a version resource" 'VERSIONINFO'
has "the file version" " FILEVERSION $major, $minor, $patch, 0"
has "the product version" " PRODUCTVERSION $major, $minor, $patch, 0"
has "the product name" 'VALUE "ProductName", "Quillendar"'
has "the file version text" "VALUE \"FileVersion\", \"$version\""
has "the product version text" "VALUE \"ProductVersion\", \"$version\""
has "the original file name" 'VALUE "OriginalFilename", "quillendar.exe"'
has "the company as in LICENSE" 'VALUE "CompanyName", "The Quillendar developers"'
has "the copyright as in LICENSE" "VALUE \"LegalCopyright\", \"$(grep -m1 '^Copyright ' "$(dirname "$0")/../../LICENSE")\""
# Quillendar フォルダ一括作成, as windres prints UTF-16.
has "a Japanese description" 'VALUE "FileDescription", L"Quillendar \x30d5\x30a9\x30eb\x30c0\x4e00\x62ec\x4f5c\x6210"'
has "Japanese, Unicode" 'VALUE "Translation", 0x411, 1200'
exit $status
