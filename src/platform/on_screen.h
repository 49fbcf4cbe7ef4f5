// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace platform {

// Keeps a shown dialog whole on the screen it is on, its buttons included:
// it may have grown with its text, and the window it is centred over may
// stand partly off the screen. Shrinks it only where it is larger than the
// screen.
void keepOnScreen(QWidget& dialog);

} // namespace platform
