// SPDX-License-Identifier: MIT
#include "platform/controls/dir_list_view.h"

#include "platform/base/failure.h"
#include "platform/system/dir_listing.h"

#include <QDir>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

namespace platform {

namespace {

constexpr int kIndentPixels = 8;

class IndentDelegate : public QStyledItemDelegate {
public:
    IndentDelegate(DirListModel* model, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_model(model)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem indented = option;
        indented.rect.setLeft(option.rect.left() + kIndentPixels * m_model->level(index.row()));
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.rwidth() += kIndentPixels * m_model->level(index.row());
        return size;
    }

private:
    DirListModel* m_model;
};

} // namespace

DirListBox::DirListBox(const VolumeSource& volumes, const QString& startFolder, QWidget* parent)
    : QListView(parent)
    , m_model(new DirListModel(volumes, this))
    , m_watchesOnlyWhileActive(watchingHoldsTheFolder())
{
    setModel(m_model);
    setItemDelegate(new IndentDelegate(m_model, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    connect(this, &QAbstractItemView::doubleClicked, this, &DirListBox::openRow);
    connect(m_model, &DirListModel::childrenAboutToChange, this, [this] {
        const int chain = m_model->chainLength();
        m_rowBefore = currentIndex().row();
        m_nameBefore = m_rowBefore >= chain ? m_model->children().value(m_rowBefore - chain) : QString();
        m_scrolledBefore = verticalScrollBar()->value();
    });
    connect(m_model, &DirListModel::childrenChanged, this, &DirListBox::keepPlaceAcrossRefresh);
    connect(m_model, &DirListModel::goneChanged, this, &DirListBox::shownFolderGoneChanged);

    // No Change is raised for the start folder.
    m_model->start(QDir::cleanPath(startFolder));
    showOpenFolder();
}

QString DirListBox::path() const
{
    return QDir::toNativeSeparators(m_model->path());
}

void DirListBox::setPath(const QString& path)
{
    m_model->open(QDir::cleanPath(QDir(m_model->path()).absoluteFilePath(QDir::fromNativeSeparators(path))));
    showOpenFolder();
    emit Change();
}

bool DirListBox::openDrive(const QString& driveText, std::function<void(bool opened)> late)
{
    const bool opened = m_model->openDrive(driveText, [this, late = std::move(late)](bool lateOpen) {
        if (lateOpen) {
            showOpenFolder();
            emit Change();
        }
        late(lateOpen);
    });
    if (opened) {
        showOpenFolder();
        emit Change();
    }
    return opened;
}

void DirListBox::showOpenFolder()
{
    const QModelIndex current = m_model->index(m_model->chainLength() - 1);
    setCurrentIndex(current);
    scrollTo(current);
}

void DirListBox::keepPlaceAcrossRefresh()
{
    // The same row stays current: a chain row by its place, a subfolder by
    // its name; a subfolder that has gone hands over to the open folder.
    const int chain = m_model->chainLength();
    int newRow = m_rowBefore;
    if (m_rowBefore >= chain) {
        const qsizetype found = m_model->children().indexOf(m_nameBefore);
        newRow = found >= 0 ? chain + int(found) : chain - 1;
    }
    if (newRow >= 0)
        setCurrentIndex(m_model->index(newRow));
    verticalScrollBar()->setValue(m_scrolledBefore);
}

void DirListBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && m_watchesOnlyWhileActive)
        m_model->setWatching(isActiveWindow());
    QListView::changeEvent(event);
}

void DirListBox::paintEvent(QPaintEvent* event)
{
    QListView::paintEvent(event);
    if (m_painted)
        return;
    m_painted = true;
    // After this paint has reached the screen.
    QTimer::singleShot(0, m_model, &DirListModel::finishStart);
}

void DirListBox::openRow(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // The user's open comes from the event loop, which must never see a
    // failure: hand it to whoever reports failures.
    try {
        m_model->open(m_model->pathOf(index.row()));
        showOpenFolder();
        emit Change();
    } catch (const Failure& failure) {
        emit openFailed(failure);
    }
}

void DirListBox::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        openRow(currentIndex());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

} // namespace platform
