#include "destination/modSHBrowseForFolder.h"

#include "app/texts.h"
#include "platform/shell.h"

#include <vector>

namespace modSHBrowseForFolder {

QString BrowseForFolder(platform::Shell& shell, WId owner)
{
    platform::BrowseInfo info;
    info.owner = owner;
    info.title = texts::chooseFolderTitle();
    info.flags = platform::kBrowseReturnOnlyFileSystemDirs;

    const platform::ItemIdList list = shell.BrowseForFolder(info);
    // The buffer fits the longest path the system has, all zero before use.
    std::vector<char16_t> buffer(platform::kMaxPathLength, u'\0');
    // A cancelled dialog has no item list: its path stays all NUL.
    if (list != 0)
        shell.GetPathFromIDList(list, buffer.data());
    const QString path = TrimAtNul(QString::fromUtf16(buffer.data(), qsizetype(buffer.size())));
    if (list != 0)
        shell.FreeItemIdList(list);
    return path;
}

QString TrimAtNul(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

} // namespace modSHBrowseForFolder
