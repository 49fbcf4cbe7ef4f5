// SPDX-License-Identifier: MIT
#pragma once

#include "platform/system/disk_access.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class QDropEvent;
class QMimeData;
class QWidget;

namespace platform {

// Takes folders dropped from a file manager anywhere on a window. The text
// fields would take the dragged URLs as text: a drag of local files is
// caught before them, while a drag of text alone still reaches them.
// folderDropped follows once the drop has ended.
class FolderDrop : public QObject {
    Q_OBJECT
public:
    explicit FolderDrop(QWidget* window);

    // The folder that dropped items hand over: the first item that is a
    // folder, else the folder holding the first file. Empty when no item
    // is a local folder or file. Native separators, no final one but at a
    // root.
    [[nodiscard]] static QString folderOf(const QMimeData* data);
    // A drag of local files is never text for a field, even when none of
    // them hands over a folder.
    [[nodiscard]] static bool hasLocalFiles(const QMimeData* data);

signals:
    void folderDropped(const QString& folder);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using FolderAnswer = disk::Answer<QString>;
    [[nodiscard]] static QStringList localPaths(const QMimeData* data);
    [[nodiscard]] static QString folderOfPaths(const QStringList& paths);
    // folderOf, asked through the door to the disk.
    [[nodiscard]] static FolderAnswer askFolder(const QMimeData* data);
    // Answered, and with no folder.
    [[nodiscard]] static bool bringsNoFolder(const FolderAnswer& answer);
    // Whether the event was a drag of local files, now taken care of.
    bool handle(QEvent* event);
    // Nothing is copied or moved, so the file manager must not delete
    // what it dragged: a link, or else a copy, never a move.
    static bool acceptAsLink(QDropEvent* event);

    std::optional<FolderAnswer> m_drag; // of the drag now over the window
};

} // namespace platform
