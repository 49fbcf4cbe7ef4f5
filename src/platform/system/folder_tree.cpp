// SPDX-License-Identifier: MIT
#include "platform/system/folder_tree.h"

#include "platform/system/dir_listing.h"
#include "platform/system/directories_system.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace platform {

FolderTree readFolderTree(const QString& root, qsizetype most, const std::atomic<bool>& stop,
                          std::atomic<qsizetype>& found)
{
    requireListableFolder(root);
    FolderTree tree;
    // Depth first, each folder's subfolders pushed in reverse so that they
    // come off in order, right after their parent.
    std::vector<QString> pending{QString()};
    while (!pending.empty() && !stop.load(std::memory_order_relaxed)) {
        const QString relative = std::move(pending.back());
        pending.pop_back();
        if (!relative.isEmpty()) {
            if (tree.folders.size() == most) {
                tree.tooMany = true;
                break;
            }
            tree.folders.append(relative);
            found.store(tree.folders.size(), std::memory_order_relaxed);
        }
        const QDir folder(relative.isEmpty() ? root : root + u'/' + relative);
        QFileInfoList entries = folder.entryInfoList(
            QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
        // As the directory list orders them: case-insensitively, names that
        // differ only in case in a fixed order.
        std::sort(entries.begin(), entries.end(), [](const QFileInfo& a, const QFileInfo& b) {
            const int folded = a.fileName().compare(b.fileName(), Qt::CaseInsensitive);
            return folded != 0 ? folded > 0 : a.fileName() > b.fileName();
        });
        for (const QFileInfo& entry : std::as_const(entries)) {
            // A link, or on Windows any reparse point (a junction too), is counted
            // and not followed.
            if (systemLinkAt(entry.filePath())) {
                ++tree.links;
                continue;
            }
            pending.push_back(relative.isEmpty() ? entry.fileName() : relative + u'/' + entry.fileName());
        }
    }
    return tree;
}

} // namespace platform
