// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <atomic>

namespace platform {

// The folders below a folder, as a list of folders to make elsewhere.
struct FolderTree {
    // Relative to the folder, separated by "/", parents first, each
    // folder's subfolders in the directory list's order.
    QStringList folders;
    // Links and junctions met, which are neither followed nor listed.
    qsizetype links = 0;
    // Reading stopped after more than `most` folders.
    bool tooMany = false;
};

// Reads every folder below `root`; files are never listed. Safe to run on a
// worker: it counts what it found in `found` and stops, with what it has,
// once `stop` is set. Throws Failure when `root` cannot be listed.
[[nodiscard]] FolderTree readFolderTree(const QString& root, qsizetype most, const std::atomic<bool>& stop,
                                        std::atomic<qsizetype>& found);

} // namespace platform
