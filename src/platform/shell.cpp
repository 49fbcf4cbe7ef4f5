/*
 * Shows a folder dialog and turns the choice into a path in three steps: browse for a list, read
 * its path into the caller's buffer, free the list. On Windows the list is the shell's own pointer
 * cast to an integer; elsewhere it is a number that keys the chosen path in m_chosen. Either way a
 * non-null list holds its memory until it is freed, so the path has to be read before that.
 */
#include "platform/shell.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>

#ifdef Q_OS_WIN
#include <objbase.h>
#include <shlobj.h>
#endif

namespace platform {

#ifdef Q_OS_WIN

ItemIdList SystemShell::BrowseForFolder(const BrowseInfo& info)
{
    // The wide-character forms carry every path the file system can hold.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    BROWSEINFOW record{};
    record.hwndOwner = reinterpret_cast<HWND>(info.owner);
    record.pidlRoot = nullptr;
    record.pszDisplayName = nullptr;
    record.lpszTitle = reinterpret_cast<LPCWSTR>(info.title.utf16());
    record.ulFlags = info.flags;
    record.lpfn = nullptr;
    record.lParam = 0;
    record.iImage = 0;
    PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&record);
    // S_FALSE, for a thread already initialised this way, also succeeds and needs its matching
    // call; a failed start took no reference to give back.
    if (SUCCEEDED(com))
        CoUninitialize();
    return reinterpret_cast<ItemIdList>(list);
}

bool SystemShell::GetPathFromIDList(ItemIdList list, char16_t* buffer)
{
    if (list == 0)
        return false;
    return SHGetPathFromIDListEx(reinterpret_cast<PCIDLIST_ABSOLUTE>(list), reinterpret_cast<PWSTR>(buffer),
                                 kMaxPathLength, GPFIDL_DEFAULT);
}

void SystemShell::FreeItemIdList(ItemIdList list)
{
    CoTaskMemFree(reinterpret_cast<LPVOID>(list));
}

#else

ItemIdList SystemShell::BrowseForFolder(const BrowseInfo& info)
{
    QWidget* owner = info.owner ? QWidget::find(info.owner) : nullptr;
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString start = QDir(desktop).exists() ? desktop : QDir::homePath();
    // Qt's dialog offers file-system folders only, which is what
    // kBrowseReturnOnlyFileSystemDirs asks for.
    const QString chosen =
        QFileDialog::getExistingDirectory(owner, info.title, start, QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty())
        return 0;
    // Numbering starts at 1, so a real choice is not mistaken for the null list.
    const ItemIdList list = m_next++;
    m_chosen.emplace(list, QDir::toNativeSeparators(chosen));
    return list;
}

bool SystemShell::GetPathFromIDList(ItemIdList list, char16_t* buffer)
{
    const auto found = m_chosen.find(list);
    // The NUL needs a place too: with a limit of 4096, a path of 4095 characters still fits and
    // one of 4096 is refused.
    if (found == m_chosen.end() || found->second.size() >= kMaxPathLength)
        return false;
    const QString& path = found->second;
    std::copy_n(path.utf16(), path.size(), buffer);
    buffer[path.size()] = u'\0';
    return true;
}

void SystemShell::FreeItemIdList(ItemIdList list)
{
    m_chosen.erase(list);
}

#endif

} // namespace platform
