// SPDX-License-Identifier: MIT
#include "creation/history.h"

#include "platform/base/failure.h"
#include "platform/system/directories.h"

#include <algorithm>

namespace creation {

namespace {

// Beyond so many, the report of an undone series names only how many more.
constexpr qsizetype kListedLeftovers = 10;

} // namespace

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
    SortedListModel::add(path);
}

const History::Addition* History::additionAt(int row) const
{
    // Addition numbers start at 1, so number n is stored at n - 1 and 0 means no record. Records
    // are not removed with their rows, which keeps the later numbers matched to their places.
    const quint64 addition = additionOf(row);
    return addition > 0 ? &m_additions.at(qsizetype(addition - 1)) : nullptr;
}

SeriesId History::seriesOf(int row) const
{
    const Addition* addition = additionAt(row);
    // Series numbers start at 1, so 0 can stand for a row without a record.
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
    const QString& path = textAt(row);
    const platform::FolderIdentity there = platform::folderIdentityAt(path);
    // With no known folder at the path there is nothing to compare, so the entry's own record is
    // returned.
    if (!there.known)
        return identityOf(row);
    // Entries of one path stand next to each other in the sorted list, among
    // those equal to it but for case.
    const auto samePlace = [&](int other) { return textAt(other).compare(path, Qt::CaseInsensitive) == 0; };
    // Steps back to the start of the run that is equal but for case, so that entries on both sides
    // of the row are searched.
    int first = row;
    while (first > 0 && samePlace(first - 1))
        --first;
    for (int other = first; other < rowCount() && samePlace(other); ++other) {
        // The run may mix "A" and "a", so the exact path is compared as well as the identity.
        if (identityOf(other) == there && textAt(other) == path)
            return there;
    }
    // No entry made what stands there now. The entry's own identity is returned, which does not
    // adopt the other folder as one this window made.
    return identityOf(row);
}

QList<int> History::rowsOfSeries(SeriesId series) const
{
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row) {
        if (seriesOf(row) == series)
            rows.append(row);
    }
    // Rows are in list order, not in order of making: additions 4, 9 and 6 come out as 9, 6, 4.
    std::sort(rows.begin(), rows.end(), [this](int a, int b) { return additionOf(a) > additionOf(b); });
    return rows;
}

QString SeriesUndo::message() const
{
    return QStringLiteral("%1 個のフォルダは削除できませんでした。").arg(left.size());
}

QString SeriesUndo::details() const
{
    QStringList shown = left;
    // left itself stays whole, so the counts remain true: with 13 failures, message says 13 and
    // details lists 10 and names 3 more.
    if (shown.size() > kListedLeftovers) {
        shown.resize(kListedLeftovers);
        shown.append(QStringLiteral("ほか %1 個").arg(left.size() - kListedLeftovers));
    }
    return shown.join(u'\n');
}

SeriesUndo undoSeries(History& history, int row)
{
    SeriesUndo undo;
    if (row < 0 || row >= history.rowCount())
        return undo;
    QList<int> removed;
    // The row numbers are fetched once, so no row may be removed inside the loop. Those that
    // succeeded are collected and removed together at the end.
    for (const int index : history.rowsOfSeries(history.seriesOf(row))) {
        const QString& path = history.textAt(index);
        try {
            platform::RemoveDirectory(path, history.madeIdentity(index));
            removed.append(index);
        } catch (const platform::Failure& failure) {
            // A failure is noted and the loop goes on, so one folder that stays does not keep the
            // rest from being removed.
            undo.left.append(path + QStringLiteral("\n  ") + failure.reason());
        }
    }
    history.removeRowsAt(removed);
    return undo;
}

} // namespace creation
