// SPDX-License-Identifier: MIT
#include "platform/services/folder_drop.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <algorithm>

namespace platform {

FolderDrop::FolderDrop(QWidget* window)
    : QObject(window)
{
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    // The controls that take drops themselves (the text fields) would keep
    // a drag from the window: their drags are looked at first.
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (child->acceptDrops())
            child->installEventFilter(this);
    }
}

bool FolderDrop::hasLocalFiles(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    return std::any_of(urls.cbegin(), urls.cend(), [](const QUrl& url) { return url.isLocalFile(); });
}

QString FolderDrop::folderOf(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    QString firstFileFolder;
    const QList<QUrl> urls = data->urls();
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            continue;
        const QFileInfo info(url.toLocalFile());
        if (info.isDir())
            return QDir::toNativeSeparators(QDir::cleanPath(info.absoluteFilePath()));
        if (firstFileFolder.isEmpty() && info.exists())
            firstFileFolder = QDir::toNativeSeparators(QDir::cleanPath(info.absolutePath()));
    }
    return firstFileFolder;
}

bool FolderDrop::acceptAsLink(QDropEvent* event)
{
    for (const Qt::DropAction action : {Qt::LinkAction, Qt::CopyAction}) {
        if (event->possibleActions() & action) {
            event->setDropAction(action);
            event->accept();
            return true;
        }
    }
    event->ignore();
    return false;
}

bool FolderDrop::handle(QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // A drag enter is a drag move too.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!hasLocalFiles(drag->mimeData()))
            return false;
        // The folder is found once, as the drag comes in.
        if (event->type() == QEvent::DragEnter)
            m_folder = folderOf(drag->mimeData());
        if (m_folder.isEmpty())
            drag->ignore();
        else
            acceptAsLink(drag);
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!hasLocalFiles(drop->mimeData()))
            return false;
        m_folder.clear();
        const QString folder = folderOf(drop->mimeData());
        if (folder.isEmpty()) {
            drop->ignore();
        } else if (acceptAsLink(drop)) {
            // The drop ends first: the file manager is not kept waiting
            // while the handler runs, or while a failure is shown.
            QMetaObject::invokeMethod(
                this, [this, folder] { emit folderDropped(folder); }, Qt::QueuedConnection);
        }
        return true;
    }
    default:
        return false;
    }
}

bool FolderDrop::eventFilter(QObject* watched, QEvent* event)
{
    if (handle(event))
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace platform
