// SPDX-License-Identifier: MIT
#include "app/main_window.h"

#include "platform/controls/check_box.h"
#include "platform/controls/command_button.h"
#include "platform/controls/dir_list_view.h"
#include "platform/controls/drive_list_box.h"
#include "platform/controls/sorted_list_box.h"
#include "platform/controls/text_box.h"

#include <QGroupBox>
#include <QLabel>

namespace app {

void Form1::applyAccessibleNames()
{
    // A field is announced by the label in front of it, so both read the
    // same; taken from the labels, they cannot drift apart.
    Text4->setAccessibleName(Label1->text());
    Text1->setAccessibleName(Label4->text());
    Text5->setAccessibleName(Label5->text());
    Text6->setAccessibleName(Label6->text());
    Text2->setAccessibleName(Label2->text());
    Text3->setAccessibleName(Label3->text());
    // The two lists above the options have no label on the window. Screen
    // readers on Linux and macOS announce a drop-down list by its entry, so
    // the drive list says what it is in its description as well.
    const QString drives = QStringLiteral("ドライブ");
    Drive1->setAccessibleName(drives);
    Drive1->setAccessibleDescription(drives);
    Dir1->setAccessibleName(QStringLiteral("フォルダ一覧"));

    for (platform::CommandButton* button : {Command1, Command2, Command3, Command4})
        button->setAccessibleName(button->text());
    // The history list is what its frame's caption names.
    List1->setAccessibleName(Frame2->title());
    // The options frame has no caption of its own: its check box stands there.
    Frame1->setAccessibleName(Check1->text());
}

} // namespace app
