// SPDX-License-Identifier: MIT
#include "app/main_window.h"

#include "app/texts.h"
#include "creation/creation_preview.h"
#include "creation/folder_names.h"
#include "platform/directories.h"
#include "platform/failure.h"
#include "platform/message_box.h"
#include "platform/sorted_list_box.h"
#include "platform/text_box.h"

void Form1::Text1_KeyPress(int code)
{
    try {
        // 13 is the carriage return; any other key leaves here before a folder is made.
        if (code != 13)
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
    // MakeDirectory runs as an argument, before AddItem does. A Failure it throws therefore leaves
    // the list without an entry and Text1 uncleared, so the typed name is still there.
    List1->AddItem(path, platform::MakeDirectory(path));
    Text1->clear();
}
