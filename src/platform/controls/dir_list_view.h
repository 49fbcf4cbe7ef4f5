// SPDX-License-Identifier: MIT
#pragma once

#include "platform/controls/dir_list_model.h"

#include <QListView>

#include <functional>

namespace platform {

class Failure;
class VolumeSource;

// The directory list, opened on the folder it is given. Its path reads in
// native form, without a final separator except at a root. Opening a row
// (double click or Enter) and assigning a path both raise Change; an
// assignment that cannot list its folder throws Failure and leaves the list
// as it was. Subfolders that come and go on the disk raise no Change.
class DirListBox : public QListView {
    Q_OBJECT
public:
    DirListBox(const VolumeSource& volumes, const QString& startFolder, QWidget* parent = nullptr);

    [[nodiscard]] QString path() const;
    // Opens a folder: a full path, with or without a final separator, or a
    // path relative to the folder shown.
    void setPath(const QString& path);
    // Opens the folder last shown on the volume that a drive text names (see
    // DriveListBox), or the volume's root when none was or it has gone.
    // Throws Failure when no volume answers to the text or its root cannot be
    // listed: that drive is not ready. Returns whether it is open (raising
    // Change); when the volume has not answered within the wait, the list
    // stays as it is and `late` is told later whether it opened then (Change
    // raised first) or is not ready, failing or silent for kNoAnswer.
    bool openDrive(const QString& driveText, std::function<void(bool opened)> late);

    [[nodiscard]] DirListModel* listModel() const { return m_model; }

    // Whether the watch on the shown folder is let go while the window is
    // not the active one, and the folder listed again when it is: where
    // watching holds the folder (Windows), so that the user can remove or
    // rename it in another program meanwhile.
    void setWatchesOnlyWhileActive(bool onlyWhileActive) { m_watchesOnlyWhileActive = onlyWhileActive; }
    [[nodiscard]] bool watching() const { return m_model->watching(); }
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
    // Once the list is first on the screen, the model finishes its start.
    void paintEvent(QPaintEvent* event) override;

private:
    // Makes the open folder the current row, in view.
    void showOpenFolder();
    void openRow(const QModelIndex& index);
    void keepPlaceAcrossRefresh();

    DirListModel* m_model;
    bool m_watchesOnlyWhileActive;
    // Where the view stood before the subfolders were listed again.
    int m_rowBefore = -1;
    QString m_nameBefore;
    int m_scrolledBefore = 0;
    bool m_painted = false;
};

} // namespace platform
