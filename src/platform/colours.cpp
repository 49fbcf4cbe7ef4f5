/*
 * Turns a 32-bit colour value into a QColor. A clear top bit means a plain colour with red in the
 * lowest byte, so 0x000000FF is pure red. Otherwise the low byte is a system colour number, looked
 * up in a palette.
 */
#include "platform/colours.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace platform {

QColor resolveColour(ColourValue value, const QWidget* widget)
{
    if ((value & 0x80000000u) == 0)
        return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
    // Only the window background below reads this palette; the other system colours ignore the
    // widget.
    const QPalette palette = widget ? widget->palette() : QApplication::palette();
    switch (value & 0xFF) {
    case 0: // scroll bar
        return QApplication::palette().color(QPalette::Button);
    case 5: // window background
        return palette.color(QPalette::Base);
    case 7: // menu text
    case 8: // window text
        return QApplication::palette().color(QPalette::WindowText);
    case 15: // button face
        return QApplication::palette().color(QPalette::Button);
    default:
        return QApplication::palette().color(QPalette::Window);
    }
}

} // namespace platform
