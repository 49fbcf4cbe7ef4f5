// SPDX-License-Identifier: MIT
#include "app/main_window.h"

#include "app/texts.h"
#include "creation/creation_preview.h"
#include "creation/folder_names.h"
#include "creation/history.h"
#include "platform/base/failure.h"
#include "platform/controls/sorted_list_box.h"
#include "platform/controls/text_box.h"
#include "platform/services/message_box.h"
#include "platform/system/directories.h"

void Form1::Text1_KeyPress(int code)
{
    try {
        if (code != platform::kEnterKeyCode)
            return;
        QuickCreate();
    } catch (const platform::Failure& failure) {
        m_services.messages.showMessageWithDetails(texts::creationFailed(), texts::warningTitle(),
                                                   creationFailureDetails(failure));
    }
}

void Form1::QuickCreate()
{
    // Prefix and suffix count whether the options are on or off.
    const QString path = folder_names::stem(Text4->text(), Text5->text(), Text1->text(), Text6->text());
    if (const auto made = makeDirectoryOrWait(path, nullptr)) {
        m_history->add(path, *made);
        Text1->clear();
    }
}
