// SPDX-License-Identifier: MIT
#include "platform/controls/colours.h"

#include <QApplication>
#include <QPalette>

namespace platform {

QColor resolveColour(ColourValue value)
{
    if ((value & 0x80000000u) == 0)
        return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
    // A widget's own palette already holds the colours set on it, so system
    // colours are always read from the application's.
    const QPalette palette = QApplication::palette();
    switch (value & 0xFF) {
    case 0:  // scroll bar
    case 15: // button face
        return palette.color(QPalette::Button);
    case 5: // window background
        return palette.color(QPalette::Base);
    case 7: // menu text
    case 8: // window text
        return palette.color(QPalette::WindowText);
    default:
        return palette.color(QPalette::Window);
    }
}

} // namespace platform
