#include "app/main_window.h"

namespace {

// Client heights below the menu bar: without and with the history frame.
constexpr int kShortClientHeight = 3525;
constexpr int kTallClientHeight = 5745;

} // namespace

void Form1::ToggleHistoryPanel()
{
    if (HistoryHidden == 0) {
        setClientSize(6705, kShortClientHeight);
        HistoryHidden = 1;
    } else {
        setClientSize(6705, kTallClientHeight);
        HistoryHidden = 0;
    }
}
