// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/sorted_list_model.h"
#include "platform/system/directories.h"
#include "platform/system/folder_identity.h"

#include <QList>
#include <QStringList>

namespace creation {

// Which run of additions an entry came with: all that one create command
// made share one.
using SeriesId = quint64;

// The creation history that List1 shows: the folders made, in the list's
// order, each with the series it was made in and the identity of the folder
// made, so that undo removes only that folder.
class History final : public platform::SortedListModel {
    Q_OBJECT
public:
    using SortedListModel::SortedListModel;

    // The entry joins the series begun last; entries added before any
    // series was begun share one. Without an identity the folder is not
    // known, and undo removes whatever empty folder is at the path.
    void add(const QString& path) override;
    void add(const QString& path, const platform::FolderIdentity& made);
    void add(const QString& path, SeriesId series, const platform::FolderIdentity& made = {});

    // Starts a series: entries added from now on belong to it.
    SeriesId beginSeries() { return m_currentSeries = ++m_lastSeries; }
    [[nodiscard]] SeriesId currentSeries() const { return m_currentSeries; }
    [[nodiscard]] SeriesId seriesOf(int row) const;
    [[nodiscard]] platform::FolderIdentity identityOf(int row) const;
    // The identity to remove the entry's folder by. A path listed twice
    // names a folder removed outside the program and made again: whichever
    // of its entries made the folder that stands there now, it is a folder
    // this window made.
    [[nodiscard]] platform::FolderIdentity madeIdentity(int row) const;
    // The identities this window made at the entry's path: its own first,
    // then those of other entries of the same path. Asks the disk nothing.
    [[nodiscard]] QList<platform::FolderIdentity> identitiesAt(int row) const;
    // The rows of a series, the last added first.
    [[nodiscard]] QList<int> rowsOfSeries(SeriesId series) const;

private:
    struct Addition {
        SeriesId series = 0;
        platform::FolderIdentity made;
    };
    // By addition number less one.
    [[nodiscard]] const Addition* additionAt(int row) const;

    QList<Addition> m_additions;
    SeriesId m_lastSeries = 1;
    SeriesId m_currentSeries = 1;
};

// What undoing a series left on the disk: one line per folder that could
// not be removed, its path and the reason.
struct SeriesUndo {
    QStringList left;

    // The warning and its details; meaningful when something was left.
    [[nodiscard]] QString message() const;
    [[nodiscard]] QString details() const;
};

// madeIdentity's choice among the identities of entries of one path: the
// one of the folder that stands there, else the first. Looks at the disk
// only for a path listed more than once.
[[nodiscard]] platform::FolderIdentity madeIdentityAmong(const QString& path,
                                                         const QList<platform::FolderIdentity>& made);

// What undoing the series of an entry removes: its folders, the last made
// first so that nothing made later stands in the way, each only if it is
// the folder that was made.
struct SeriesRemoval {
    SeriesId series = 0;
    QList<platform::Removal> folders;
    // Per folder, identitiesAt of its entry.
    QList<QList<platform::FolderIdentity>> made;
};
[[nodiscard]] SeriesRemoval seriesRemoval(const History& history, int row);

// Removes the folders, each by madeIdentityAmong its identities (so called
// where it may wait on the disk), as RemoveDirectories does.
[[nodiscard]] QList<std::optional<platform::Failure>>
removeSeriesFolders(SeriesRemoval removal, const std::function<bool(qsizetype)>& goOn);

// Drops the entries of the folders that went (`results`, one per folder
// tried, as RemoveDirectories answers them; folders not tried stay listed)
// and tells what was left. The entries are found by their path in the
// series, so the history may have changed since the removal began.
SeriesUndo finishRemoval(History& history, const SeriesRemoval& removal,
                         const QList<std::optional<platform::Failure>>& results);

// Removes the folders of the series that the entry at `row` was made in,
// last made first so that nothing made later stands in the way, each only
// if it is the folder that was made, and the entries of those removed. A
// folder that cannot be removed stays listed.
SeriesUndo undoSeries(History& history, int row);

} // namespace creation
