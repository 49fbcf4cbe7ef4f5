// SPDX-License-Identifier: MIT
#include "platform/system/dir_listing_watch.h"

#include <QFileSystemWatcher>

namespace platform {

// The change notification of a folder is asked for on this thread.
struct FolderWatch::Body {
    QFileSystemWatcher* watcher = nullptr;
};

FolderWatch::FolderWatch(QObject* parent)
    : QObject(parent)
    , m_body(std::make_unique<Body>())
{
    m_body->watcher = new QFileSystemWatcher(this);
    // The two signals are joined directly, so the path the watcher reports goes out unchanged as
    // the argument of changed.
    connect(m_body->watcher, &QFileSystemWatcher::directoryChanged, this, &FolderWatch::changed);
}

FolderWatch::~FolderWatch() = default;

// The deadline goes unused because addPath runs to its end in this call, leaving no later answer
// to wait for.
void FolderWatch::add(const QString& folder, QDeadlineTimer)
{
    m_body->watcher->addPath(folder);
}

void FolderWatch::remove(const QString& folder)
{
    m_body->watcher->removePath(folder);
}

// Qt's own list is the only record: a refused folder never enters it, and a removed one drops out.
bool FolderWatch::watching(const QString& folder) const
{
    return m_body->watcher->directories().contains(folder);
}

} // namespace platform
