// SPDX-License-Identifier: MIT
#include "platform/setup/display_platform.h"

#include <QGuiApplication>
#include <QProcessEnvironment>

namespace platform {

QByteArray preferredPlatform(const QStringList& arguments, const QProcessEnvironment& environment)
{
    if (!environment.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        return {};
    // Qt takes "-platform NAME" and "--platform NAME" anywhere after the program.
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (arguments[i] == u"-platform" || arguments[i] == u"--platform")
            return {};
    // The rule by which Qt itself tries Wayland before X11.
    const bool wayland = environment.contains(QStringLiteral("WAYLAND_DISPLAY")) ||
                         environment.value(QStringLiteral("XDG_SESSION_TYPE")) == u"wayland";
    if (!wayland || !environment.contains(QStringLiteral("DISPLAY")))
        return {};
    return "xcb;wayland";
}

void preferPlaceablePlatform(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const QByteArray platforms = preferredPlatform(arguments, QProcessEnvironment::systemEnvironment());
    // The environment is how Qt is asked before it exists. The program
    // starts no other program, so nothing inherits the choice.
    if (!platforms.isEmpty())
        qputenv("QT_QPA_PLATFORM", platforms);
}

bool platformPlacesWindows(const QString& platformName)
{
    // Qt 6.4 keeps the capabilities of a platform private, so the platforms
    // are known by name: every Wayland plugin ("wayland", "wayland-egl",
    // "wayland-xcomposite-glx"...) and those that show one full-screen window.
    if (platformName.startsWith(QStringLiteral("wayland")))
        return false;
    for (const char* fullScreen : {"eglfs", "linuxfb", "vkkhrdisplay"})
        if (platformName == QLatin1StringView(fullScreen))
            return false;
    return true;
}

bool windowsCanBePlaced()
{
    return platformPlacesWindows(QGuiApplication::platformName());
}

} // namespace platform
