// SPDX-License-Identifier: MIT
#include "platform/services/folder_drop.h"

#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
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
    return folderOfPaths(localPaths(data));
}

QStringList FolderDrop::localPaths(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    const QList<QUrl> urls = data->urls();
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

QString FolderDrop::folderOfPaths(const QStringList& paths)
{
    QString firstFileFolder;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isDir())
            return QDir::toNativeSeparators(QDir::cleanPath(info.absoluteFilePath()));
        if (firstFileFolder.isEmpty() && info.exists())
            firstFileFolder = QDir::toNativeSeparators(QDir::cleanPath(info.absolutePath()));
    }
    return firstFileFolder;
}

FolderDrop::FolderAnswer FolderDrop::askFolder(const QMimeData* data)
{
    const QStringList paths = localPaths(data);
    // Where the items' server may not answer: on its worker, waited for
    // within the door's bound.
    const FolderAnswer answer = disk::ask(paths.value(0), [paths] { return folderOfPaths(paths); });
    answer.wait();
    return answer;
}

bool FolderDrop::bringsNoFolder(const FolderAnswer& answer)
{
    return !answer.pending() && answer.get().isEmpty();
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
        // The folder is found once, as the drag comes in; while the disk has
        // not answered, the drag is taken and the drop decides.
        if (event->type() == QEvent::DragEnter || !m_drag)
            m_drag = askFolder(drag->mimeData());
        if (bringsNoFolder(*m_drag))
            drag->ignore();
        else
            acceptAsLink(drag);
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!hasLocalFiles(drop->mimeData()))
            return false;
        // A look still out for the drag is not asked again behind itself.
        const FolderAnswer folder = m_drag && m_drag->pending() ? *m_drag : askFolder(drop->mimeData());
        m_drag.reset();
        if (bringsNoFolder(folder)) {
            drop->ignore();
        } else if (acceptAsLink(drop)) {
            // The drop ends first: the file manager is not kept waiting
            // while the handler runs, or while a failure is shown. A server
            // that answers only after kNoAnswer has the drop forgotten: it
            // would change the destination long after the person moved on.
            QElapsedTimer since;
            since.start();
            folder.whenAnswered(this, [this, since](const FolderAnswer& answer) {
                if (since.elapsed() <= disk::kNoAnswer.count() && !answer.get().isEmpty())
                    emit folderDropped(answer.get());
            });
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
