// SPDX-License-Identifier: MIT
#include "creation/history.h"

#include "platform/base/failure.h"
#include "platform/system/directories.h"

#include <QHash>

#include <algorithm>

namespace creation {

namespace {

// Beyond so many, the report of an undone series names only how many more.
constexpr qsizetype kListedLeftovers = 10;

} // namespace

// Passes no identity, so the entry is recorded with a default one.
void History::add(const QString& path)
{
    add(path, m_currentSeries);
}

void History::add(const QString& path, const platform::FolderIdentity& made)
{
    add(path, m_currentSeries, made);
}

void History::add(const QString& path, SeriesId series, const platform::FolderIdentity& made)
{
    // Recorded first: the addition numbers count up from 1 with every add.
    m_additions.append({series, made});
    // Qualified on purpose: a plain add(path) would come back to the override above and recurse
    // without end.
    SortedListModel::add(path);
}

// Addition numbers start at 1, so number 3 reads m_additions[2] and 0 means no record. Records are
// only appended and stay when rows go, since dropping one would shift the index of each later
// number. The pointer holds only until the next add.
const History::Addition* History::additionAt(int row) const
{
    const quint64 addition = additionOf(row);
    return addition > 0 ? &m_additions.at(qsizetype(addition - 1)) : nullptr;
}

// Series count from 1, so 0 stands for an entry without a record.
SeriesId History::seriesOf(int row) const
{
    const Addition* addition = additionAt(row);
    return addition ? addition->series : 0;
}

platform::FolderIdentity History::identityOf(int row) const
{
    const Addition* addition = additionAt(row);
    return addition ? addition->made : platform::FolderIdentity{};
}

platform::FolderIdentity History::madeIdentity(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    return madeIdentityAmong(textAt(row), identitiesAt(row));
}

// The row's own identity goes in first because madeIdentityAmong falls back on the first one. The
// row must be valid.
QList<platform::FolderIdentity> History::identitiesAt(int row) const
{
    QList<platform::FolderIdentity> made{identityOf(row)};
    const QString& path = textAt(row);
    // Entries of one path stand next to each other in the sorted list, among
    // those equal to it but for case.
    const auto samePlace = [&](int other) { return textAt(other).compare(path, Qt::CaseInsensitive) == 0; };
    // Backs up to the start of the run of paths equal but for case, since an entry of the same
    // path may stand on either side of the row.
    int first = row;
    while (first > 0 && samePlace(first - 1))
        --first;
    for (int other = first; other < rowCount() && samePlace(other); ++other) {
        // Only the exact spelling counts: with "A", "a", "A" listed and the last row asked for,
        // the first is added and "a" is passed over.
        if (other != row && textAt(other) == path)
            made.append(identityOf(other));
    }
    return made;
}

// An empty list gives a default identity.
platform::FolderIdentity madeIdentityAmong(const QString& path, const QList<platform::FolderIdentity>& made)
{
    // One entry: its own identity, whatever stands there now.
    if (made.size() < 2)
        return made.value(0);
    const platform::FolderIdentity there = platform::folderIdentityAt(path);
    return there.known && made.contains(there) ? there : made.first();
}

QList<int> History::rowsOfSeries(SeriesId series) const
{
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row) {
        if (seriesOf(row) == series)
            rows.append(row);
    }
    // Rows follow the sorted list, not the order of making, so they are reordered by addition
    // number: additions 4, 5, 6 come back as 6, 5, 4.
    std::sort(rows.begin(), rows.end(), [this](int a, int b) { return additionOf(a) > additionOf(b); });
    return rows;
}

QString SeriesUndo::message() const
{
    return QStringLiteral("%1 個のフォルダは削除できませんでした。").arg(left.size());
}

// Works on a copy, so that left keeps its full size for both counts: with 12 left, ten are listed
// and the last line counts 2 more.
QString SeriesUndo::details() const
{
    QStringList shown = left;
    if (shown.size() > kListedLeftovers) {
        shown.resize(kListedLeftovers);
        shown.append(QStringLiteral("ほか %1 個").arg(left.size() - kListedLeftovers));
    }
    return shown.join(u'\n');
}

// Takes down all that the removal needs without asking the disk; folders[i] and made[i] belong
// together. A row out of range gives an empty removal.
SeriesRemoval seriesRemoval(const History& history, int row)
{
    SeriesRemoval removal;
    if (row < 0 || row >= history.rowCount())
        return removal;
    removal.series = history.seriesOf(row);
    for (const int index : history.rowsOfSeries(removal.series)) {
        removal.folders.append({history.textAt(index), history.identityOf(index)});
        removal.made.append(history.identitiesAt(index));
    }
    return removal;
}

// Takes its own copy, because the identities chosen here overwrite those in folders. They are all
// settled before the first folder is removed.
QList<std::optional<platform::Failure>> removeSeriesFolders(SeriesRemoval removal,
                                                            const std::function<bool(qsizetype)>& goOn)
{
    for (qsizetype i = 0; i < removal.folders.size(); ++i)
        removal.folders[i].made = madeIdentityAmong(removal.folders[i].path, removal.made[i]);
    return platform::RemoveDirectories(removal.folders, goOn);
}

SeriesUndo finishRemoval(History& history, const SeriesRemoval& removal,
                         const QList<std::optional<platform::Failure>>& results)
{
    SeriesUndo undo;
    QHash<QString, int> removed; // how many of each path went
    // Runs over the results, not the folders: there may be fewer when the removal was cut short.
    for (qsizetype i = 0; i < results.size(); ++i) {
        const QString& path = removal.folders[i].path;
        if (results[i])
            undo.left.append(path + QStringLiteral("\n  ") + results[i]->reason());
        else
            ++removed[path];
    }
    QList<int> rows;
    for (const int index : history.rowsOfSeries(removal.series)) {
        const auto found = removed.find(history.textAt(index));
        // Each folder that went pays for one entry. If a path is twice in the series and only one
        // removal succeeded, its count is 1: the entry added later is dropped and the other stays.
        if (found != removed.end() && *found > 0) {
            rows.append(index);
            --*found;
        }
    }
    // Removed together after the search, as taking rows out one by one would shift the row numbers
    // already collected.
    history.removeRowsAt(rows);
    return undo;
}

SeriesUndo undoSeries(History& history, int row)
{
    const SeriesRemoval removal = seriesRemoval(history, row);
    return finishRemoval(history, removal, removeSeriesFolders(removal, [](qsizetype) { return true; }));
}

} // namespace creation
