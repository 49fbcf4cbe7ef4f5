// SPDX-License-Identifier: MIT
#include "app/main_window.h"

#include "platform/controls/check_box.h"
#include "platform/controls/colours.h"
#include "platform/controls/menu_item.h"
#include "platform/controls/text_box.h"

namespace app {

void Form1::ApplyOptionsState()
{
    const bool on = Check1->value() != 0;
    for (platform::TextBox* field : {Text2, Text3, Text5, Text6}) {
        field->setLocked(!on);
        field->setBackColour(on ? platform::kWhite : platform::kSystemScrollBar);
    }
    m11->setCheckMark(on);
    // The pad choice is overwritten on every switch, on or off.
    Check3->setValue(on ? 0 : 2);
}

void Form1::m11_Click()
{
    // The assignment raises Check1's Click, which applies the new state.
    Check1->setValue(Check1->value() == 0 ? 1 : 0);
}

} // namespace app
