# shellcheck shell=bash disable=SC2034  # the package lists are for the scripts that source this
# Sourced by the scripts: installs the Debian packages that are missing.
# Usage: install_missing PACKAGE...
install_missing() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The build folder of a preset of CMakePresets.json.
preset_dir() {
    case "$1" in
        dev) echo build ;;
        *) echo "build-$1" ;;
    esac
}

# What building and running the program needs.

BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
                qt6-translations-l10n fonts-noto-cjk fonts-ipafont-gothic)

# What the tests need besides: a real X server, a window manager and a
# clipboard reader for the end-to-end test, the tools that make real file-system faults, a headless
# Wayland compositor with XWayland and Qt's Wayland platform, IBus with
# Mozc for Japanese input, and FUSE for the tests' file system that stops
# answering.
TEST_PACKAGES=(xvfb openbox xdotool wmctrl x11-utils xclip imagemagick dbus-daemon libcap2-bin util-linux mount
               weston xwayland qt6-wayland ibus ibus-mozc mozc-server procps libfuse3-dev fuse3 pkgconf)

# What scripts/windows needs besides: MinGW-w64, Wine and its fonts, dpkg-source and perl
# for Qt's source, ImageMagick for the program's .ico, zip for the package, NSIS for
# the installer, the X server, window manager and tools of the end-to-end run, and
# lnkinfo (liblnk-utils) for the installer's shortcut.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 wine fonts-noto-cjk
                  fonts-wine dpkg-dev perl imagemagick zip unzip xvfb openbox xdotool x11-utils
                  nsis liblnk-utils)
# The end-to-end suite under Wine besides: the rest of tests/e2e/run's tools
# and the locale sources for a Japanese prefix.
WINDOWS_PACKAGES+=(wmctrl xclip dbus-daemon locales)

# What making and checking the Debian package needs besides: dpkg-shlibdeps
# (dpkg-dev) and file find the libraries the package needs; the validators of
# the desktop files, the metainfo, the manual pages and the package itself.
PACKAGE_PACKAGES=(dpkg-dev file desktop-file-utils appstream appstream-util man-db
                  libxml2-utils shellcheck lintian)
