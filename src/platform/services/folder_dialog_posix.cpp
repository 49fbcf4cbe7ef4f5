// SPDX-License-Identifier: MIT
#include "platform/services/folder_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QWidget>

namespace platform {

std::optional<QString> SystemFolderDialog::chooseFolder(WId owner, const QString& title)
{
    QWidget* ownerWindow = owner ? QWidget::find(owner) : nullptr;
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString start = QDir(desktop).exists() ? desktop : QDir::homePath();
    // Qt's dialog offers file-system folders only. Its own widgets, never a
    // platform theme's chooser (GTK, a portal): those mix English into the
    // window's Japanese.
    const QString chosen = QFileDialog::getExistingDirectory(
        ownerWindow, title, start, QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (chosen.isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(chosen);
}

} // namespace platform
