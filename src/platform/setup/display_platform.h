// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QStringList>

class QProcessEnvironment;

// Which of Qt's display platforms the program runs on, and what follows
// from it for placing the window.
namespace platform {

// The platform list to ask Qt for on this start, or nothing to leave Qt's
// own choice. On a Wayland desktop with an X display (XWayland) and no
// platform chosen by the user (no QT_QPA_PLATFORM, no -platform argument),
// X11 comes first, since a Wayland client cannot place its window; Wayland
// stays behind it should the X display not answer.
[[nodiscard]] QByteArray preferredPlatform(const QStringList& arguments,
                                           const QProcessEnvironment& environment);

// Asks Qt for the preferred platform of this process's arguments and
// environment. Runs before the application object is made.
void preferPlaceablePlatform(int argc, char** argv);

// Whether a window on the Qt platform of that name goes where the program
// moves it: not on Wayland, whose compositor alone places windows, nor on
// the full-screen platforms of embedded systems.
[[nodiscard]] bool platformPlacesWindows(const QString& platformName);

// The same for the platform the application runs on.
[[nodiscard]] bool windowsCanBePlaced();

} // namespace platform
