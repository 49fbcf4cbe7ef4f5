// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtGui/qwindowdefs.h>

#include <optional>

namespace platform {

// The system's folder dialog: one call. Tests answer it here.
class FolderDialog {
public:
    virtual ~FolderDialog() = default;
    // Shows the dialog modally over the owner, its tree starting at the
    // desktop, with only file-system folders to confirm. Returns the chosen
    // folder's full path in native form (a root with its final separator,
    // any other folder without one), or nothing when the user cancels.
    [[nodiscard]] virtual std::optional<QString> chooseFolder(WId owner, const QString& title) = 0;
};

// Qt's folder dialog; the Shell's own on Windows.
class SystemFolderDialog final : public FolderDialog {
public:
    [[nodiscard]] std::optional<QString> chooseFolder(WId owner, const QString& title) override;
};

} // namespace platform
