// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractListModel>
#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QListView>
#include <QStringList>
#include <QStyle>

class QFileSystemWatcher;
class QTimer;

namespace platform {

class Failure;
class VolumeSource;

// Rows of the directory list: the chain of folders from the file-system root
// down to the open folder, then the open folder's subfolders.
class DirListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit DirListModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

    void show(const QString& path, QStringList chain, QStringList children);
    // The same folder with its subfolders as they are now.
    void setChildren(QStringList children);
    [[nodiscard]] const QStringList& children() const { return m_children; }

    // Chain rows from `row` down to the open folder stand for folders that
    // have gone (renamed or removed by someone else); -1 for none.
    void setGoneFrom(int row);
    [[nodiscard]] int goneFrom() const { return m_goneFrom; }

    [[nodiscard]] int chainLength() const { return int(m_chain.size()); }
    // The indentation level of a row: its depth in the chain.
    [[nodiscard]] int level(int row) const;
    // The full path that a row opens, with '/' separators.
    [[nodiscard]] QString pathOf(int row) const;

private:
    QString m_path;
    QStringList m_chain;    // shown names, root first
    QStringList m_children; // subfolder names, sorted
    int m_goneFrom = -1;
    // Made once per list, not per row painted; the list ends before the style.
    QIcon m_openIcon;
    QIcon m_closedIcon;
};

// The directory list. Its path reads in native form, without a final
// separator except at a root. Opening a row (double click or Enter) and
// assigning a path both raise Change; an assignment that cannot list its
// folder throws Failure and leaves the list as it was. The subfolders shown
// follow the disk: folders made, removed or renamed in the open folder, by
// anyone, appear and go without a Change.
class DirListBox : public QListView {
    Q_OBJECT
public:
    DirListBox(const VolumeSource& volumes, QWidget* parent = nullptr);

    [[nodiscard]] QString path() const;
    // Opens a folder: a full path, with or without a final separator, or a
    // path relative to the folder shown.
    void setPath(const QString& path);
    // Opens the folder last shown on the volume that a drive text names (see
    // DriveListBox), or the volume's root when none was or it has gone.
    // Throws Failure when no volume answers to the text or its root cannot be
    // listed: that drive is not ready.
    void openDrive(const QString& driveText);

    [[nodiscard]] DirListModel* listModel() const { return m_model; }

    // Whether the watch on the shown folder is let go while the window is
    // not the active one, and the folder listed again when it is: where
    // watching holds the folder (Windows), so that the user can remove or
    // rename it in another program meanwhile.
    void setWatchesOnlyWhileActive(bool onlyWhileActive) { m_watchesOnlyWhileActive = onlyWhileActive; }
    [[nodiscard]] bool watching() const;
    // Whether the folder shown has gone since it was opened: renamed or
    // removed by someone else. It stays shown, marked as gone, until it is
    // back or another folder is opened.
    [[nodiscard]] bool shownFolderGone() const { return m_model->goneFrom() >= 0; }

signals:
    void Change();
    // The shown folder has gone, or is back; no Change, the path is the same.
    void shownFolderGoneChanged();
    // Opening a row that the user chose could not list its folder.
    void openFailed(const platform::Failure& failure);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Lists the folder first, so that a failure changes nothing; then shows
    // it and raises Change.
    void open(const QString& cleanPath);
    void showFolder(const QString& cleanPath, QStringList children);
    void openRow(const QModelIndex& index);
    void watch(const QString& cleanPath);
    // Watches the folder, or while it has gone the nearest folder above it
    // that is there, so that its coming back is seen too.
    void watchOver(const QString& cleanPath);
    void unwatch();
    void refreshChildren();
    // The first chain row whose folder is not there, or -1.
    [[nodiscard]] int firstGoneRow() const;

    const VolumeSource& m_volumes;
    DirListModel* m_model;
    QString m_path;                         // clean, with '/' separators
    QHash<QString, QString> m_lastOnVolume; // clean volume root -> folder last shown there
    QFileSystemWatcher* m_watcher;
    QString m_watched;
    // The folder holding the open one: inotify tells nothing of a watched
    // folder being renamed, its parent does.
    QString m_watchedAbove;
    // Gathers a burst of changes, a long series say, into one listing.
    QTimer* m_refresh;
    bool m_watchesOnlyWhileActive;
};

} // namespace platform
