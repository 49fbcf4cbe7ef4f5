// SPDX-License-Identifier: MIT
#include "app/main_window.h"

#include "app/modSHBrowseForFolder.h"
#include "app/texts.h"
#include "destination/destination_rules.h"
#include "platform/base/failure.h"
#include "platform/controls/dir_list_view.h"
#include "platform/controls/drive_list_box.h"
#include "platform/controls/text_box.h"
#include "platform/services/message_box.h"
#include "platform/system/volumes.h"

namespace app {

void Form1::FillDestinationFromDirectory()
{
    Text4->setText(Dir1->path());
    if (!destination::endsInSeparator(Text4->text()))
        Text4->setText(destination::withFinalSeparator(Text4->text()));
}

void Form1::Drive1_Change()
{
    try {
        // The list opens the folder it last showed on that volume, or its root.
        Dir1->openDrive(Drive1->drive());
        SavedDrive = Drive1->drive();
    } catch (const platform::Failure&) {
        m_services.messages.ShowMessage(deviceUnavailable(), warningTitle());
        // Raises this handler again, nested, for the saved drive; once the
        // list shows that drive, the assignment raises nothing more.
        Drive1->setDrive(SavedDrive);
    }
}

void Form1::Command4_Click()
{
    const QString chosen = modSHBrowseForFolder::BrowseForFolder(m_services.folderDialog, winId());
    // A cancelled dialog changes nothing: the destination, typed text
    // included, and both lists stay.
    if (chosen.isEmpty())
        return;
    applyChosenFolder(chosen);
}

void Form1::applyChosenFolder(const QString& folder)
{
    Text4->setText(folder);
    // A root comes with its final separator: only the directory list moves
    // there, the drive list stays.
    if (platform::isDriveRoot(Text4->text())) {
        Dir1->setPath(Text4->text());
        return;
    }
    if (!destination::endsInSeparator(Text4->text()))
        Text4->setText(destination::withFinalSeparator(Text4->text()));
    Dir1->setPath(Text4->text());
    Drive1->setDrive(platform::driveOfDestination(Text4->text()));
}

} // namespace app
