// SPDX-License-Identifier: MIT
#include "platform/services/folder_dialog.h"

#include "platform/system/windows_api.h"

#include <objbase.h>
#include <shlobj.h>

#include <vector>

namespace platform {

namespace {

// The longest path the wide-character calls can hand back, NUL included.
constexpr DWORD kMaxPathLength = 32768;

} // namespace

std::optional<QString> SystemFolderDialog::chooseFolder(WId owner, const QString& title)
{
    // The dialog needs a single-threaded apartment on this thread.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    BROWSEINFOW record{};
    record.hwndOwner = reinterpret_cast<HWND>(owner);
    record.pidlRoot = nullptr; // the tree starts at the desktop
    record.pszDisplayName = nullptr;
    record.lpszTitle = reinterpret_cast<LPCWSTR>(title.utf16());
    record.ulFlags = BIF_RETURNONLYFSDIRS;
    record.lpfn = nullptr;
    record.lParam = 0;
    record.iImage = 0;
    // The wide-character forms carry every path the file system can hold.
    PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&record);
    std::optional<QString> chosen;
    if (list) {
        std::vector<wchar_t> buffer(kMaxPathLength, L'\0');
        if (SHGetPathFromIDListEx(list, buffer.data(), kMaxPathLength, GPFIDL_DEFAULT)) {
            // The path ends at its NUL; the rest of the buffer is padding.
            const QString path = QString::fromWCharArray(buffer.data());
            if (!path.isEmpty())
                chosen = path;
        }
        CoTaskMemFree(list);
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    return chosen;
}

} // namespace platform
