// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QIcon>
#include <QStringList>

class QFileSystemWatcher;
class QTimer;

namespace platform {

class Failure;
class VolumeSource;

// The directory list's folder and its rows: the chain of folders from the
// file-system root down to the open folder, then the open folder's
// subfolders. The model lists the disk and watches the open folder, so that
// its subfolders follow the disk: folders made, removed or renamed there, by
// anyone, appear and go. The open folder renamed or removed by someone else
// stays shown, marked as gone, until it is back or another folder is opened.
class DirListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit DirListModel(const VolumeSource& volumes, QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

    // The open folder, clean, with '/' separators.
    [[nodiscard]] const QString& path() const { return m_path; }
    // Shows a folder at start: one that cannot be listed still shows its
    // chain, without subfolders. Its subfolders are watched at once; the
    // folder above it, which tells of the open folder's own rename, only
    // from finishStart() on, since adding that watch can take long (the
    // system marks every entry of a big folder) and the window should not
    // wait for it.
    void start(const QString& cleanPath);
    // Watches the folder above the start folder too, and catches up on the
    // start folder having gone meanwhile. Does nothing after an open.
    void finishStart();
    // Lists the folder first, so that a failure (thrown) changes nothing;
    // then shows it.
    void open(const QString& cleanPath);
    // Opens the folder last shown on the volume that a drive text names, or
    // the volume's root when none was or it has gone. Throws Failure when no
    // volume answers to the text or its root cannot be listed.
    void openDrive(const QString& driveText);

    [[nodiscard]] const QStringList& children() const { return m_children; }
    // Chain rows from this one down to the open folder stand for folders
    // that have gone; -1 for none.
    [[nodiscard]] int goneFrom() const { return m_goneFrom; }
    [[nodiscard]] int chainLength() const { return int(m_chain.size()); }
    // The indentation level of a row: its depth in the chain.
    [[nodiscard]] int level(int row) const;
    // The full path that a row opens, with '/' separators.
    [[nodiscard]] QString pathOf(int row) const;

    // Watches the open folder again, and lists it again since anything may
    // have changed meanwhile; or lets it go until the next open or watch.
    void setWatching(bool watching);
    [[nodiscard]] bool watching() const;

signals:
    // Around a new listing of the open folder's subfolders, so that the view
    // keeps its place.
    void childrenAboutToChange();
    void childrenChanged();
    // The open folder has gone, or is back.
    void goneChanged();

private:
    void show(const QString& cleanPath, QStringList children);
    // The open folder and, for its own rename, the one above: the rest of
    // the chain and the subfolders below are not shown with their contents.
    void watch();
    // Watches the folder, or while it has gone the nearest folder above it
    // that is there, so that its coming back is seen too.
    void watchOver(const QString& cleanPath);
    // Watches the folder holding `folder` for its rename, unless that is
    // watched already or `folder` is a root.
    void watchAbove(const QString& folder);
    void unwatch();
    void refreshChildren();
    // The first chain row whose folder is not there, or -1.
    [[nodiscard]] int firstGoneRow() const;
    void setGoneFrom(int row);

    const VolumeSource& m_volumes;
    QString m_path;
    QStringList m_chain;                    // shown names, root first
    QStringList m_children;                 // subfolder names, sorted
    QHash<QString, QString> m_lastOnVolume; // clean volume root -> folder last shown there
    int m_goneFrom = -1;
    QFileSystemWatcher* m_watcher;
    QString m_watched;
    // The folder holding the open one: inotify tells nothing of a watched
    // folder being renamed, its parent does.
    QString m_watchedAbove;
    bool m_aboveDeferred = false;
    // A look at the open folder is out on its volume's worker, which has
    // not answered yet.
    bool m_probing = false;
    // Gathers a burst of changes, a long series say, into one listing.
    QTimer* m_refresh;
    // Made once per list, not per row painted; the list ends before the style.
    QIcon m_openIcon;
    QIcon m_closedIcon;
};

} // namespace platform
