// SPDX-License-Identifier: MIT
#pragma once

#include "platform/system/folder_identity.h"

#include <QString>

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// Makes folders below a destination without ever passing a link below it.
// The destination itself may be, or pass through, a link: the user chose
// it. Every level below is opened relative to an open handle on the level
// above, without following links (openat with O_NOFOLLOW | O_DIRECTORY,
// then mkdirat; on Windows handles opened with FILE_FLAG_OPEN_REPARSE_POINT
// and kept open without sharing deletion, so that no level they hold can
// be renamed or replaced meanwhile). A link, or a junction or other reparse
// point, found on the way stops with linkOnTheWayReason.
class FolderMaker {
public:
    // One level of the way from the destination: the caller's number for
    // the folder (the same number for the same folder throughout), its
    // name and its full path for messages and the history.
    struct Level {
        int id = -1;
        QString name;
        QString path;
    };

    // Opens the destination; throws Failure when it is missing or no folder.
    explicit FolderMaker(const QString& destination);
    ~FolderMaker();
    FolderMaker(const FolderMaker&) = delete;
    FolderMaker& operator=(const FolderMaker&) = delete;

    // Makes the last level of `way`, in the folder the levels before it
    // lead to; those stand already (made before, or found). The handles of
    // the levels last walked stay open, so that a list made parents first
    // opens each folder once. Answers the new folder's identity, or nothing
    // when a folder stood there already. Throws Failure with the system's
    // reason, or linkOnTheWayReason for a link on the way or in its place.
    [[nodiscard]] std::optional<FolderIdentity> make(std::span<const Level> way);

private:
    struct Held;
    std::unique_ptr<Held> m_held;
};

// The longest full path the system takes, in its own units (bytes of the
// encoded path on Linux and macOS, UTF-16 units on Windows), and how many
// of them a text takes.
[[nodiscard]] qsizetype pathLimit();
[[nodiscard]] qsizetype pathUnits(QStringView text);

} // namespace platform
