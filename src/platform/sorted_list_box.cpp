// SPDX-License-Identifier: MIT
#include "platform/sorted_list_box.h"

#include "platform/plain_text.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <functional>
#include <optional>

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

// Some styles (Fusion among them) fill the focus frame with a pale
// selection colour, so an entry that has the frame but is not selected looks
// selected. Such an entry gets a plain dotted frame instead, as on the
// designed platform; a selected entry is drawn by the style.
class FocusFrameDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool framedOnly =
            (option.state & QStyle::State_HasFocus) && !(option.state & QStyle::State_Selected);
        if (!framedOnly) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem plain(option);
        plain.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, plain, index);
        // Styles draw the frame only once the keyboard has moved the focus.
        if (!(option.state & QStyle::State_KeyboardFocusChange))
            return;
        painter->save();
        painter->setPen(QPen(option.palette.color(QPalette::Text), 0, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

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
        return m_entries.at(index.row());
    if (role == Qt::ToolTipRole)
        return plainToolTip(m_entries.at(index.row()));
    return {};
}

void SortedListModel::add(const QString& text, SeriesId series, const FolderIdentity& identity)
{
    const Tag tag{series, ++m_added, identity};
    if (m_batchDepth > 0) {
        m_pending.push_back({text, tag});
        return;
    }
    const auto place = std::upper_bound(m_entries.cbegin(), m_entries.cend(), text, lessCaseInsensitive);
    const int row = int(place - m_entries.cbegin());
    beginInsertRows({}, row, row);
    m_entries.insert(row, text);
    m_tags.insert(row, tag);
    endInsertRows();
}

void SortedListModel::removeAt(int row)
{
    if (row < 0 || row >= m_entries.size())
        return;
    beginRemoveRows({}, row, row);
    m_entries.removeAt(row);
    m_tags.removeAt(row);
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
        m_tags.remove(first, last - first + 1);
        endRemoveRows();
    }
}

SeriesId SortedListModel::seriesAt(int row) const
{
    return row >= 0 && row < m_tags.size() ? m_tags.at(row).series : 0;
}

FolderIdentity SortedListModel::identityAt(int row) const
{
    return row >= 0 && row < m_tags.size() ? m_tags.at(row).identity : FolderIdentity{};
}

QList<int> SortedListModel::rowsOfSeries(SeriesId series) const
{
    QList<int> rows;
    for (qsizetype row = 0; row < m_tags.size(); ++row) {
        if (m_tags.at(row).series == series)
            rows.append(int(row));
    }
    std::sort(rows.begin(), rows.end(),
              [this](int a, int b) { return m_tags.at(a).added > m_tags.at(b).added; });
    return rows;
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
    // The texts of a series share the destination, prefix and name: sorting
    // them by what follows that common start alone gives the same order,
    // without comparing the start again in every comparison.
    const QString& first = m_pending.front().text;
    qsizetype common = first.size();
    for (const Pending& added : m_pending)
        common = std::min(common, sameStart(first, added.text));
    const auto byRest = [common](const Pending& a, const Pending& b) {
        return QStringView(a.text).sliced(common).compare(QStringView(b.text).sliced(common),
                                                          Qt::CaseInsensitive) < 0;
    };
    // A zero-filled series arrives in order already.
    if (!std::is_sorted(m_pending.cbegin(), m_pending.cend(), byRest))
        std::stable_sort(m_pending.begin(), m_pending.end(), byRest);

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // An existing entry moves down by the number of new entries that sort
    // strictly before it; new entries equal to it go after it.
    const QModelIndexList persistent = persistentIndexList();
    QModelIndexList moved;
    moved.reserve(persistent.size());
    const auto pendingBefore = [](const Pending& added, const QString& text) {
        return lessCaseInsensitive(added.text, text);
    };
    for (const QModelIndex& index : persistent) {
        const QString& text = m_entries.at(index.row());
        const auto before = std::lower_bound(m_pending.cbegin(), m_pending.cend(), text, pendingBefore);
        moved.append(createIndex(index.row() + int(before - m_pending.cbegin()), index.column()));
    }

    // std::merge's order: an existing entry stays before an equal new one.
    // Both sides are moved, not copied: the old list is dropped afterwards.
    const qsizetype total = m_entries.size() + qsizetype(m_pending.size());
    QStringList merged;
    QList<Tag> mergedTags;
    merged.reserve(total);
    mergedTags.reserve(total);
    QString* old = m_entries.data();
    QString* const oldEnd = old + m_entries.size();
    const Tag* oldTag = m_tags.constData();
    auto added = m_pending.begin();
    while (old != oldEnd && added != m_pending.end()) {
        if (lessCaseInsensitive(added->text, *old)) {
            merged.append(std::move(added->text));
            mergedTags.append(added->tag);
            ++added;
        } else {
            merged.append(std::move(*old++));
            mergedTags.append(*oldTag++);
        }
    }
    for (; old != oldEnd; ++old) {
        merged.append(std::move(*old));
        mergedTags.append(*oldTag++);
    }
    for (; added != m_pending.end(); ++added) {
        merged.append(std::move(added->text));
        mergedTags.append(added->tag);
    }
    m_entries = std::move(merged);
    m_tags = std::move(mergedTags);
    m_pending.clear();
    changePersistentIndexList(persistent, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

SortedListBox::SortedListBox(QWidget* parent)
    : QListView(parent)
    , m_model(new SortedListModel(this))
{
    setModel(m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true); // keeps 100 000 entries cheap to lay out
    setItemDelegate(new FocusFrameDelegate(this));
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        setListIndex(index.row());
        emit DblClick();
    });
}

void SortedListBox::contextMenuEvent(QContextMenuEvent* event)
{
    QPoint at;
    if (event->reason() == QContextMenuEvent::Mouse) {
        // The menu is for the entry under the mouse, which is selected first.
        const QModelIndex index = indexAt(event->pos());
        if (!index.isValid()) {
            event->ignore();
            return;
        }
        setListIndex(index.row());
        at = event->globalPos();
    } else {
        // From the keyboard, for the selected entry, opened at its place.
        const int row = listIndex();
        if (row < 0) {
            event->ignore();
            return;
        }
        const QModelIndex index = m_model->index(row);
        scrollTo(index);
        at = viewport()->mapToGlobal(visualRect(index).bottomLeft());
    }
    event->accept();
    emit entryMenuRequested(at);
}

bool SortedListBox::openMenuFromKey(QKeyEvent* event)
{
    // X11 turns only the Menu key into a context menu event of its own, and
    // then delivers the key to the menu it opened; Shift+F10 comes here alone.
    const bool menuKey = event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier;
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (menuKey || shiftF10) {
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), QPoint(), event->modifiers());
        contextMenuEvent(&menu);
        event->setAccepted(menu.isAccepted());
        return menu.isAccepted();
    }
    return false;
}

void SortedListBox::AddItem(const QString& text, SeriesId series)
{
    m_model->add(text, series != 0 ? series : m_currentSeries);
}

void SortedListBox::AddItem(const QString& text, const FolderIdentity& identity)
{
    m_model->add(text, m_currentSeries, identity);
}

void SortedListBox::RemoveItem(int index)
{
    const bool wasSelected = index == listIndex();
    m_model->removeAt(index);
    clearSelectionIfRemoved(wasSelected);
}

void SortedListBox::removeItems(const QList<int>& indexes)
{
    const bool wasSelected = listIndex() >= 0 && indexes.contains(listIndex());
    m_model->removeRowsAt(indexes);
    clearSelectionIfRemoved(wasSelected);
}

void SortedListBox::clearSelectionIfRemoved(bool removed)
{
    // The view moves its current row, and with it the selection, onto the
    // next entry; a removed selection must leave nothing selected.
    if (removed) {
        selectionModel()->clearSelection();
        selectionModel()->clearCurrentIndex();
    }
}

int SortedListBox::listCount() const
{
    return m_model->rowCount();
}

QString SortedListBox::entry(int index) const
{
    const QStringList& all = m_model->entries();
    return index >= 0 && index < all.size() ? all.at(index) : QString();
}

QStringList SortedListBox::entries() const
{
    return m_model->entries();
}

int SortedListBox::listIndex() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void SortedListBox::setListIndex(int index)
{
    if (index < 0 || index >= listCount()) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex target = m_model->index(index);
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    scrollTo(target);
}

void SortedListBox::keyPressEvent(QKeyEvent* event)
{
    if (openMenuFromKey(event))
        return;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    std::optional<CursorAction> move;
    switch (event->key()) {
    case Qt::Key_Up:
        move = MoveUp;
        break;
    case Qt::Key_Down:
        move = MoveDown;
        break;
    case Qt::Key_Home:
        move = MoveHome;
        break;
    case Qt::Key_End:
        move = MoveEnd;
        break;
    case Qt::Key_PageUp:
        move = MovePageUp;
        break;
    case Qt::Key_PageDown:
        move = MovePageDown;
        break;
    case Qt::Key_Space:
        break;
    default:
        QListView::keyPressEvent(event);
        return;
    }
    if (modifiers != Qt::NoModifier || listCount() == 0) {
        QListView::keyPressEvent(event);
        return;
    }
    // Qt selects only when the focus frame moves to another entry. The
    // designed list selects the entry it lands on even when the frame stays,
    // and the first arrow or Space in a list without a selection takes the
    // entry that already has the frame, as the list shows it on entering.
    // With no frame at all, as after the selected entry was removed, the
    // keys start from the first entry, as on entering the list.
    if (!currentIndex().isValid())
        selectionModel()->setCurrentIndex(m_model->index(0), QItemSelectionModel::NoUpdate);
    const QModelIndex framed = currentIndex();
    const bool firstStep = listIndex() < 0 && (!move || *move == MoveUp || *move == MoveDown);
    const QModelIndex target = firstStep || !move ? framed : moveCursor(*move, event->modifiers());
    setListIndex(target.isValid() ? target.row() : framed.row());
    event->accept();
}

QString SortedListBox::selectedText() const
{
    return entry(listIndex());
}

} // namespace platform
