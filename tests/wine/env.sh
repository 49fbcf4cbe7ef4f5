# shellcheck shell=bash
# Sourced by the Wine runners: a Wine of its own in a folder, kept away from
# the user's home and desktop.
#   wine_prepare ROOT   sets up ROOT/prefix, ROOT/home and the XDG folders,
#                       exports what Wine and Qt read, and starts the prefix
#   wine_prepare_japanese ROOT   the same, like a Japanese Windows with a
#                       second drive and one that is not ready
#   wine_path PATH      prints PATH in Wine's form (Z:\...)
#   wine_stop           ends this prefix's wine server
# Wine drops the host's QT_* variables; each WINEQT_* one reaches the program
# as QT_*. Without a console Qt writes its messages to the debugger:
# QT_FORCE_STDERR_LOGGING brings them back to standard error.

WINE64=${WINE64:-/usr/lib/wine/wine64}
[ -x "$WINE64" ] || WINE64=$(command -v wine64 || echo wine64)

wine_path() {
    local path=$1
    printf 'Z:%s\n' "${path//\//\\}"
}

wine_prepare() {
    local root=$1
    mkdir -p "$root/prefix" "$root/home" "$root/config" "$root/data" "$root/cache" "$root/fonts"
    mkdir -m 700 "$root/runtime"
    export WINEPREFIX="$root/prefix" HOME="$root/home"
    export XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" XDG_CACHE_HOME="$root/cache"
    export XDG_RUNTIME_DIR="$root/runtime"
    # No menu entries or file associations on the host's desktop, and no
    # offer to download Mono or Gecko.
    export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
    export WINEDEBUG=${WINEDEBUG:--all}
    export WINEQT_FORCE_STDERR_LOGGING=1
    # The offscreen platform finds fonts only in Qt's lib/fonts or
    # QT_QPA_FONTDIR: a folder with the Japanese fonts the Linux tests
    # measure with.
    local font
    for font in /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf \
        /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf \
        /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc; do
        [ -f "$font" ] && ln -sf "$font" "$root/fonts/"
    done
    WINEQT_QPA_FONTDIR=$(wine_path "$root/fonts")
    export WINEQT_QPA_FONTDIR
    "$WINE64" wineboot --init >"$root/wineboot.log" 2>&1 || {
        cat "$root/wineboot.log" >&2
        return 1
    }
    wine_japanese_dialogs
}

# Wine's own dialogs (the Shell's folder dialog, the message box caption)
# draw in Tahoma, which has no Japanese: Wine's Tahoma in the prefix, linked
# to a Japanese font.
wine_japanese_dialogs() {
    local tahoma
    for tahoma in /usr/share/wine/fonts/tahoma.ttf /usr/share/fonts/truetype/wine/tahoma.ttf; do
        [ -f "$tahoma" ] && cp "$tahoma" "$WINEPREFIX/drive_c/windows/Fonts/" && break
    done
    local font
    for font in /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc \
        /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf; do
        [ -f "$font" ] && cp "$font" "$WINEPREFIX/drive_c/windows/Fonts/" && break
    done
    local link
    case "$font" in
        *NotoSansCJK-Regular.ttc) link='NotoSansCJK-Regular.ttc,Noto Sans CJK JP' ;;
        *) link='ipag.ttf,IPAGothic' ;;
    esac
    "$WINE64" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
        /v Tahoma /t REG_MULTI_SZ /d "$link" /f >/dev/null 2>&1
    "$WINE64" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
        /v 'MS Shell Dlg' /t REG_MULTI_SZ /d "$link" /f >/dev/null 2>&1
    wineserver -w 2>/dev/null || true
}

wine_stop() {
    [ -n "${WINEPREFIX:-}" ] || return 0
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
}

# wine_prepare_japanese ROOT: wine_prepare, for a prefix set up like a
# Japanese Windows: the Japanese locale (compiled into ROOT/locale, so the
# host needs only Debian's locale sources), Wine's dialogs in a Japanese
# font, a second drive D: (ROOT/drive_d, with one folder, photos) and a
# drive E: that is not ready, as an empty card reader is.
wine_prepare_japanese() {
    local root=$1
    mkdir -p "$root/locale" "$root/drive_d/photos"
    localedef -i ja_JP -f UTF-8 "$root/locale/ja_JP.UTF-8" 2>/dev/null ||
        [ -d "$root/locale/ja_JP.UTF-8" ] || return 1
    export LOCPATH="$root/locale"
    # Bash itself does not look in LOCPATH and would warn; what it starts does.
    export LC_ALL=ja_JP.UTF-8 2>/dev/null
    wine_prepare "$root" || return 1
    ln -sfn "$root/drive_d" "$WINEPREFIX/dosdevices/d:"
    # Listed, since the letter is there, but nothing behind it answers.
    ln -sfn "$root/no-medium" "$WINEPREFIX/dosdevices/e:"
}
