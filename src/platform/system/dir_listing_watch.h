// SPDX-License-Identifier: MIT
#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QString>

#include <memory>

namespace platform {

// Watches folders for their entries coming and going, and for their own
// rename or removal. Adding a watch looks the folder up, which can block on
// a server that does not answer: it is set up on the folder's worker
// (dir_listing_watch_posix.cpp), and letting it go runs there too. The
// changes are told on the thread that owns the watch.
class FolderWatch final : public QObject {
    Q_OBJECT
public:
    explicit FolderWatch(QObject* parent = nullptr);
    ~FolderWatch() override;
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Watches `folder` from now on, waiting for the watch to be set up at
    // most until `deadline`; one that is set up later counts from then.
    void add(const QString& folder, QDeadlineTimer deadline);
    // Lets the folder go; never waits.
    void remove(const QString& folder);
    // Whether the folder is watched, or its watch being set up: false once
    // the system has refused it or the folder has gone.
    [[nodiscard]] bool watching(const QString& folder) const;

signals:
    void changed(const QString& folder);

private:
    struct Body;
    std::unique_ptr<Body> m_body;
};

} // namespace platform
