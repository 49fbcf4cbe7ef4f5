// SPDX-License-Identifier: MIT
#include "platform/system/dir_listing_watch.h"

#include "platform/system/disk_access.h"

#include <QFile>
#include <QHash>
#include <QSocketNotifier>
#include <QStringList>

#include <chrono>

#include <cerrno>
#include <climits>
#include <sys/inotify.h>
#include <unistd.h>

namespace platform {

namespace {

// The entries of a folder coming and going, its rights (whether it can be
// listed), and the folder itself renamed or removed.
constexpr uint32_t kEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB |
                             IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

// The inotify descriptor outlives the watch while a worker still sets up or
// lets go a watch on it: its number is never handed to another file meanwhile.
struct Descriptor {
    int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    Descriptor() = default;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

struct FolderWatch::Body {
    struct Entry {
        int wd = -1; // -1 while the watch is being set up
        // Let go while it was being set up: dropped once it is.
        bool unwanted = false;
    };
    std::shared_ptr<Descriptor> inotify = std::make_shared<Descriptor>();
    QSocketNotifier* notifier = nullptr;
    QHash<QString, Entry> entries;
    QHash<int, QString> folderOf;

    void letGo(const QString& folder, int wd) const
    {
        (void)disk::ask(folder, [inotify = inotify, wd] { ::inotify_rm_watch(inotify->fd, wd); });
    }
    // The answer of a watch being set up, now or later.
    void setUp(const QString& folder, int wd)
    {
        const auto entry = entries.find(folder);
        if (entry == entries.end() || entry->wd >= 0)
            return;
        if (entry->unwanted || wd < 0) {
            entries.erase(entry);
            if (wd >= 0)
                letGo(folder, wd);
            return;
        }
        entry->wd = wd;
        folderOf.insert(wd, folder);
    }
    void drop(const QString& folder)
    {
        const auto entry = entries.find(folder);
        if (entry == entries.end())
            return;
        if (entry->wd < 0) {
            entry->unwanted = true;
            return;
        }
        folderOf.remove(entry->wd);
        letGo(folder, entry->wd);
        entries.erase(entry);
    }
};

FolderWatch::FolderWatch(QObject* parent)
    : QObject(parent)
    , m_body(std::make_unique<Body>())
{
    if (m_body->inotify->fd < 0)
        return;
    m_body->notifier = new QSocketNotifier(m_body->inotify->fd, QSocketNotifier::Read, this);
    connect(m_body->notifier, &QSocketNotifier::activated, this, [this] {
        // Read on this thread: the events are queued in the kernel already,
        // nothing here looks at a folder.
        alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
        QStringList told;
        for (;;) {
            const ssize_t got = ::read(m_body->inotify->fd, buffer, sizeof buffer);
            if (got <= 0)
                break;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += ssize_t(sizeof(inotify_event) + event->len);
                const QString folder = m_body->folderOf.value(event->wd);
                if (folder.isEmpty())
                    continue;
                if (event->mask & IN_IGNORED) {
                    // The system has let the folder go: removed, or its
                    // volume unmounted.
                    m_body->folderOf.remove(event->wd);
                    m_body->entries.remove(folder);
                } else if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF)) {
                    // The watch would follow the folder to its new name.
                    m_body->drop(folder);
                }
                if (!told.contains(folder))
                    told.append(folder);
            }
        }
        for (const QString& folder : std::as_const(told))
            emit changed(folder);
    });
}

FolderWatch::~FolderWatch() = default;

void FolderWatch::add(const QString& folder, QDeadlineTimer deadline)
{
    if (m_body->inotify->fd < 0)
        return;
    if (const auto entry = m_body->entries.find(folder); entry != m_body->entries.end()) {
        entry->unwanted = false;
        return;
    }
    const QByteArray path = QFile::encodeName(folder);
    const auto answer = disk::ask(folder, [inotify = m_body->inotify, path] {
        return ::inotify_add_watch(inotify->fd, path.constData(), kEvents);
    });
    m_body->entries.insert(folder, {});
    if (answer.wait(std::chrono::milliseconds(std::max<qint64>(deadline.remainingTime(), 0)))) {
        m_body->setUp(folder, answer.get());
        return;
    }
    answer.whenAnswered(this,
                        [this, folder](const disk::Answer<int>& late) { m_body->setUp(folder, late.get()); });
}

void FolderWatch::remove(const QString& folder)
{
    m_body->drop(folder);
}

bool FolderWatch::watching(const QString& folder) const
{
    const auto entry = m_body->entries.constFind(folder);
    return entry != m_body->entries.cend() && !entry->unwanted;
}

} // namespace platform
