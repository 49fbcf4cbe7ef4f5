// SPDX-License-Identifier: MIT
#include "app/modSHBrowseForFolder.h"

#include "destination/destination_texts.h"
#include "platform/services/folder_dialog.h"

namespace app::modSHBrowseForFolder {

QString BrowseForFolder(platform::FolderDialog& dialog, WId owner)
{
    // A cancel and a path the system could not give both come back empty;
    // the caller tells neither from the other.
    return TrimAtNul(dialog.chooseFolder(owner, destination::chooseFolderTitle()).value_or(QString()));
}

QString TrimAtNul(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

} // namespace app::modSHBrowseForFolder
