// SPDX-License-Identifier: MIT
#include "platform/base/sorted_list_model.h"

#include <algorithm>
#include <functional>

namespace platform {

namespace {

// How many first characters two texts have in common, never ending inside a
// surrogate pair: a pair folds to another case as one character.
qsizetype sameStart(QStringView a, QStringView b)
{
    const qsizetype shorter = std::min(a.size(), b.size());
    qsizetype same = std::mismatch(a.cbegin(), a.cbegin() + shorter, b.cbegin()).first - a.cbegin();
    if (same > 0 && a.at(same - 1).isHighSurrogate())
        --same;
    return same;
}

// QString::compare's order without case. Texts in a list of paths share long
// starts, and equal characters are equal without case too: skipping them at
// the speed of a plain comparison first makes the comparison several times
// faster.
bool lessCaseInsensitive(const QString& a, const QString& b)
{
    const qsizetype same = sameStart(a, b);
    return QStringView(a).sliced(same).compare(QStringView(b).sliced(same), Qt::CaseInsensitive) < 0;
}

} // namespace

int SortedListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant SortedListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_entries.at(index.row()).text;
    if (role == Qt::ToolTipRole && m_toolTip)
        return m_toolTip(m_entries.at(index.row()).text);
    return {};
}

void SortedListModel::add(const QString& text)
{
    Entry entry{text, ++m_added};
    if (m_batchDepth > 0) {
        m_pending.push_back(std::move(entry));
        return;
    }
    const auto place =
        std::upper_bound(m_entries.cbegin(), m_entries.cend(), text,
                         [](const QString& t, const Entry& e) { return lessCaseInsensitive(t, e.text); });
    const int row = int(place - m_entries.cbegin());
    beginInsertRows({}, row, row);
    m_entries.insert(row, std::move(entry));
    endInsertRows();
}

void SortedListModel::removeAt(int row)
{
    if (row < 0 || row >= m_entries.size())
        return;
    beginRemoveRows({}, row, row);
    m_entries.removeAt(row);
    endRemoveRows();
}

void SortedListModel::removeRowsAt(QList<int> rows)
{
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // From the bottom up, so that the rows still to go keep their numbers.
    for (qsizetype i = 0; i < rows.size();) {
        const int last = rows.at(i);
        int first = last;
        while (++i < rows.size() && rows.at(i) == first - 1)
            first = rows.at(i);
        if (first < 0 || last >= m_entries.size())
            continue;
        beginRemoveRows({}, first, last);
        m_entries.remove(first, last - first + 1);
        endRemoveRows();
    }
}

QStringList SortedListModel::entries() const
{
    QStringList texts;
    texts.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
        texts.append(entry.text);
    return texts;
}

quint64 SortedListModel::additionOf(int row) const
{
    return row >= 0 && row < m_entries.size() ? m_entries.at(row).addition : 0;
}

void SortedListModel::endBatch()
{
    if (m_batchDepth > 0 && --m_batchDepth == 0)
        mergePending();
}

void SortedListModel::mergePending()
{
    if (m_pending.empty())
        return;
    // A long run of additions (folders made in one go) shares its start:
    // sorting them by what follows that common start alone gives the same
    // order, without comparing the start again in every comparison.
    const QString& first = m_pending.front().text;
    qsizetype common = first.size();
    for (const Entry& added : m_pending)
        common = std::min(common, sameStart(first, added.text));
    const auto byRest = [common](const Entry& a, const Entry& b) {
        return QStringView(a.text).sliced(common).compare(QStringView(b.text).sliced(common),
                                                          Qt::CaseInsensitive) < 0;
    };
    // Zero-filled numbers arrive in order already.
    if (!std::is_sorted(m_pending.cbegin(), m_pending.cend(), byRest))
        std::stable_sort(m_pending.begin(), m_pending.end(), byRest);

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // An existing entry moves down by the number of new entries that sort
    // strictly before it; new entries equal to it go after it.
    const QModelIndexList persistent = persistentIndexList();
    QModelIndexList moved;
    moved.reserve(persistent.size());
    const auto pendingBefore = [](const Entry& added, const QString& text) {
        return lessCaseInsensitive(added.text, text);
    };
    for (const QModelIndex& index : persistent) {
        const QString& text = m_entries.at(index.row()).text;
        const auto before = std::lower_bound(m_pending.cbegin(), m_pending.cend(), text, pendingBefore);
        moved.append(createIndex(index.row() + int(before - m_pending.cbegin()), index.column()));
    }

    // std::merge's order: an existing entry stays before an equal new one.
    // Both sides are moved, not copied: the old list is dropped afterwards.
    QList<Entry> merged;
    merged.reserve(m_entries.size() + qsizetype(m_pending.size()));
    Entry* old = m_entries.data();
    Entry* const oldEnd = old + m_entries.size();
    auto added = m_pending.begin();
    while (old != oldEnd && added != m_pending.end()) {
        if (lessCaseInsensitive(added->text, old->text))
            merged.append(std::move(*added++));
        else
            merged.append(std::move(*old++));
    }
    for (; old != oldEnd; ++old)
        merged.append(std::move(*old));
    for (; added != m_pending.end(); ++added)
        merged.append(std::move(*added));
    m_entries = std::move(merged);
    m_pending.clear();
    changePersistentIndexList(persistent, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace platform
