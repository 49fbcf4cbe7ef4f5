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
    const QString drive = Drive1->drive();
    const auto unavailable = [this] {
        m_services.messages.ShowMessage(deviceUnavailable(), warningTitle());
        // Raises this handler again, nested, for the saved drive; once the
        // list shows that drive, the assignment raises nothing more.
        Drive1->setDrive(SavedDrive);
    };
    try {
        // The list opens the folder it last showed on that volume, or its
        // root. A volume whose server is silent is waited for without
        // holding up the window, and given up after kNoAnswer as not ready.
        if (Dir1->openDrive(drive, [this, drive, unavailable](bool opened) {
                if (opened)
                    SavedDrive = drive;
                else
                    unavailable();
            }))
            SavedDrive = drive;
    } catch (const platform::Failure&) {
        unavailable();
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
