// SPDX-License-Identifier: MIT
#include "platform/controls/sorted_list_box.h"

#include "platform/controls/plain_text.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <functional>
#include <optional>

namespace platform {

namespace {

// Some styles (Fusion among them) fill the focus frame with a pale
// selection colour, so an entry that has the frame but is not selected looks
// selected. Such an entry gets a plain dotted frame instead, as the
// Windows list box draws it; a selected entry is drawn by the style.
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

SortedListBox::SortedListBox(QWidget* parent)
    : QListView(parent)
    , m_model(new SortedListModel(this))
{
    showModel(m_model);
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

void SortedListBox::setListModel(SortedListModel* model)
{
    SortedListModel* const own = m_model;
    QItemSelectionModel* const oldSelection = selectionModel();
    disconnect(own, nullptr, this, nullptr);
    m_model = model;
    showModel(model);
    // The view makes a new selection model and leaves the old one behind.
    delete oldSelection;
    if (own->parent() == this)
        delete own;
}

void SortedListBox::showModel(SortedListModel* model)
{
    // Connected before the view's own connections, so that the selection is
    // seen before the view moves it: the view moves its current row, and
    // with it the selection, onto the next entry, and a removed selection
    // must leave nothing selected.
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                const int selected = listIndex();
                m_selectionRemoved = selected >= first && selected <= last;
            });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] {
        if (m_selectionRemoved) {
            selectionModel()->clearSelection();
            selectionModel()->clearCurrentIndex();
        }
        m_selectionRemoved = false;
    });
    model->setToolTipRule(plainToolTip);
    setModel(model);
}

void SortedListBox::AddItem(const QString& text)
{
    m_model->add(text);
}

void SortedListBox::RemoveItem(int index)
{
    m_model->removeAt(index);
}

void SortedListBox::removeItems(const QList<int>& indexes)
{
    m_model->removeRowsAt(indexes);
}

int SortedListBox::listCount() const
{
    return m_model->rowCount();
}

QString SortedListBox::entry(int index) const
{
    return index >= 0 && index < m_model->rowCount() ? m_model->textAt(index) : QString();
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
