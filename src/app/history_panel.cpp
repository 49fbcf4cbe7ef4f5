// SPDX-License-Identifier: MIT
#include "app/main_window.h"

#include "app/form_layout.h"

namespace app {

// Shrinks the window to the short height when HistoryHidden is 0, restores the tall one for any
// other value, then flips the flag to match.
void Form1::ToggleHistoryPanel()
{
    if (HistoryHidden == 0) {
        setClientSize(kClientWidth, kShortClientHeight);
        HistoryHidden = 1;
    } else {
        setClientSize(kClientWidth, kTallClientHeight);
        HistoryHidden = 0;
    }
}

} // namespace app
