#pragma once

#include <QString>
#include <QtGui/qwindowdefs.h>

#include <cstdint>
#include <map>

namespace platform {

// Only file-system folders can be confirmed.
inline constexpr unsigned kBrowseReturnOnlyFileSystemDirs = 0x0001;

// The longest path the system can hand back, terminating NUL included.
#ifdef Q_OS_WIN
inline constexpr int kMaxPathLength = 32768;
#else
inline constexpr int kMaxPathLength = 4096;
#endif

// What the folder dialog is given: its owner, title and flags. The tree
// always starts at the desktop and no display name is asked for.
struct BrowseInfo {
    WId owner = 0;
    QString title;
    unsigned flags = 0;
};

// An item identifier list handed out by the dialog; 0 is the null list.
using ItemIdList = std::uintptr_t;

// The three calls of the system folder dialog. Tests answer the dialog here.
class Shell {
public:
    virtual ~Shell() = default;
    // Shows the dialog modally; the null list when the user cancels.
    [[nodiscard]] virtual ItemIdList BrowseForFolder(const BrowseInfo& info) = 0;
    // Writes the item's path, NUL ended, into the buffer of kMaxPathLength
    // characters. Returns false when it cannot.
    virtual bool GetPathFromIDList(ItemIdList list, char16_t* buffer) = 0;
    // Frees an item list; the null list frees nothing.
    virtual void FreeItemIdList(ItemIdList list) = 0;
};

// Qt's folder dialog, or the Shell's own on Windows.
class SystemShell final : public Shell {
public:
    [[nodiscard]] ItemIdList BrowseForFolder(const BrowseInfo& info) override;
    bool GetPathFromIDList(ItemIdList list, char16_t* buffer) override;
    void FreeItemIdList(ItemIdList list) override;

private:
#ifndef Q_OS_WIN
    std::map<ItemIdList, QString> m_chosen;
    ItemIdList m_next = 1;
#endif
};

} // namespace platform
