// SPDX-License-Identifier: MIT
#include "platform/on_screen.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace platform {

void keepOnScreen(QWidget& dialog)
{
    const QScreen* screen = dialog.screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QRect frame = dialog.frameGeometry();
    // What the window system adds around the content: resize() takes a size without it, while
    // move() places the frame with it.
    const QSize border = frame.size() - dialog.size();
    const QSize size = dialog.size().boundedTo(room.size() - border);
    if (size != dialog.size())
        dialog.resize(size);
    const QSize outer = size + border;
    // The upper bound is never below the lower one, as std::clamp requires. With room from 0 to
    // 1919, a frame 800 wide at 1500 moves to 1120.
    const QPoint place(
        std::clamp(frame.left(), room.left(), std::max(room.left(), room.right() + 1 - outer.width())),
        std::clamp(frame.top(), room.top(), std::max(room.top(), room.bottom() + 1 - outer.height())));
    if (place != frame.topLeft())
        dialog.move(place);
}

} // namespace platform
