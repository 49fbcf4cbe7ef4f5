#include "platform/sorted_list_box.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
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
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole || role == Qt::AccessibleTextRole)
        return m_entries.at(index.row());
    return {};
}

void SortedListModel::add(const QString& text)
{
    if (m_batchDepth > 0) {
        m_pending.append(text);
        return;
    }
    const auto place = std::upper_bound(m_entries.cbegin(), m_entries.cend(), text, lessCaseInsensitive);
    const int row = int(place - m_entries.cbegin());
    beginInsertRows({}, row, row);
    m_entries.insert(row, text);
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

void SortedListModel::endBatch()
{
    if (m_batchDepth > 0 && --m_batchDepth == 0)
        mergePending();
}

void SortedListModel::mergePending()
{
    if (m_pending.isEmpty())
        return;
    // The texts of a series share the destination, prefix and name: sorting
    // them by what follows that common start alone gives the same order,
    // without comparing the start again in every comparison.
    qsizetype common = m_pending.first().size();
    for (const QString& text : std::as_const(m_pending))
        common = std::min(common, sameStart(m_pending.first(), text));
    const auto byRest = [common](const QString& a, const QString& b) {
        return QStringView(a).sliced(common).compare(QStringView(b).sliced(common), Qt::CaseInsensitive) < 0;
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
    for (const QModelIndex& index : persistent) {
        const QString& text = m_entries.at(index.row());
        const auto before = std::lower_bound(m_pending.cbegin(), m_pending.cend(), text, lessCaseInsensitive);
        moved.append(createIndex(index.row() + int(before - m_pending.cbegin()), index.column()));
    }

    QStringList merged;
    merged.reserve(m_entries.size() + m_pending.size());
    std::merge(m_entries.cbegin(), m_entries.cend(), m_pending.cbegin(), m_pending.cend(),
               std::back_inserter(merged), lessCaseInsensitive);
    m_entries = std::move(merged);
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
}

void SortedListBox::RemoveItem(int index)
{
    const bool wasSelected = index == listIndex();
    m_model->removeAt(index);
    // The view moves its current row, and with it the selection, onto the
    // next entry; a removed selection must leave nothing selected.
    if (wasSelected) {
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
