// SPDX-License-Identifier: MIT
#pragma once

class QCoreApplication;

namespace platform {

// Makes Qt's own texts (the buttons of message boxes, the folder dialog, the
// command line's usage) speak Japanese like the window, whatever the
// system's locale. Without Qt's translations installed they stay English;
// nothing else fails.
void useJapaneseQtTexts(QCoreApplication& app);

} // namespace platform
