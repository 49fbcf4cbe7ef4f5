// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/failure.h"
#include "platform/system/disk_access.h"

#include <QAbstractListModel>
#include <QDeadlineTimer>
#include <QHash>
#include <QIcon>
#include <QStringList>

#include <functional>
#include <optional>

class QTimer;

namespace platform {

class FolderWatch;
class VolumeSource;

// The directory list's folder and its rows: the chain of folders from the
// file-system root down to the open folder, then the open folder's
// subfolders. The model lists the disk and watches the open folder, so that
// its subfolders follow the disk: folders made, removed or renamed there, by
// anyone, appear and go. The open folder renamed or removed by someone else
// stays shown, marked as gone, until it is back or another folder is opened.
// The disk is looked at on the folder's worker, for at most one bounded wait
// per change of folder: a folder whose server has not answered by then
// shows a single row saying so, and is listed once it answers.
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
    // then shows it. A folder that has not answered within the wait is
    // shown at once, silent; should it fail later, it shows no subfolders.
    void open(const QString& cleanPath);
    // Opens the folder last shown on the volume that a drive text names, or
    // the volume's root when none was or it has gone. Throws Failure when no
    // volume answers to the text or its root cannot be listed. Returns
    // whether it is open; when the volume has not answered within the wait,
    // nothing changes until it does, and `late` is told whether the drive
    // was opened then, or false when it has failed or not answered within
    // kNoAnswer. Another drive asked for meanwhile drops the question.
    bool openDrive(const QString& driveText, std::function<void(bool opened)> late);

    [[nodiscard]] const QStringList& children() const { return m_children; }
    // Whether the open folder is waiting for its server: one row says so in
    // place of its subfolders.
    [[nodiscard]] bool silent() const { return m_silent; }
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

public:
    // What a look at a folder on its worker finds.
    struct Look {
        // Why the folder could not be listed, if it could not.
        std::optional<Failure> failure;
        QStringList children;
        // The first chain row whose folder is not there, or -1.
        int goneFrom = -1;
        // The folder, or while it has gone the nearest folder above it that
        // is there, so that its coming back is seen too.
        QString watchTarget;
    };

private:
    // Shows the folder with what a look found, or silent without one.
    void show(const QString& cleanPath, const Look* look, QDeadlineTimer deadline);
    // Shows the folder once `answer` has come, or silent at once when it has
    // not come within the wait; its first listing then comes with it. At
    // start the folder above is watched only from finishStart() on.
    void showWithin(const QString& cleanPath, const disk::Answer<Look>& answer, bool atStart);
    // Takes a newer look at the open folder.
    void apply(const Look& look, QDeadlineTimer deadline);
    // Runs `then` with the look at the open folder, within the wait or once
    // it comes, unless another folder has been opened by then.
    void lookAtOpenFolder(QDeadlineTimer deadline, std::function<void(const Look&, QDeadlineTimer)> then);
    // The open folder (or `target`) and, for its own rename, the one above:
    // the rest of the chain and the subfolders below are not shown with
    // their contents.
    void watchOver(const QString& target, QDeadlineTimer deadline);
    // Watches the folder holding `folder` for its rename, unless that is
    // watched already or `folder` is a root.
    void watchAbove(const QString& folder, QDeadlineTimer deadline);
    void unwatch();
    void refreshChildren();
    void setGoneFrom(int row);

    const VolumeSource& m_volumes;
    QString m_path;
    QStringList m_chain;                    // shown names, root first
    QStringList m_children;                 // subfolder names, sorted
    QHash<QString, QString> m_lastOnVolume; // clean volume root -> folder last shown there
    int m_goneFrom = -1;
    bool m_silent = false;
    // Counts the folders shown, so that a late answer for one shown before
    // is dropped.
    quint64 m_shown = 0;
    // Counts the drives asked for: a late answer for an older one is dropped.
    quint64 m_driveAsked = 0;
    QTimer* m_driveNoAnswer;
    bool m_wantWatch = false;
    FolderWatch* m_watcher;
    QString m_watched;
    // The folder holding the open one: inotify tells nothing of a watched
    // folder being renamed, its parent does.
    QString m_watchedAbove;
    bool m_aboveDeferred = false;
    // A look at the open folder is out on its volume's worker, which has
    // not answered yet.
    bool m_probing = false;
    bool m_refreshAgain = false;
    // Gathers a burst of changes, a long series say, into one listing.
    QTimer* m_refresh;
    // Made once per list, not per row painted; the list ends before the style.
    QIcon m_openIcon;
    QIcon m_closedIcon;
};

} // namespace platform
