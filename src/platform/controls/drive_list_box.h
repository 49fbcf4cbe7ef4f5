// SPDX-License-Identifier: MIT
#pragma once

#include "platform/system/volumes.h"

#include <QComboBox>

#include <optional>

namespace platform {

// The drive list: one entry per mounted volume. Change is raised when the
// user picks another volume, and nested when code assigns another one;
// assigning the volume it already shows raises nothing. A volume unmounted
// since it was listed is a drive that is not ready: it stays listed while it
// is shown, and its drive text still names it.
class DriveListBox : public QComboBox {
    Q_OBJECT
public:
    // Shows the drive of the start folder, or the first one listed.
    DriveListBox(const VolumeSource& source, const QString& startFolder, QWidget* parent = nullptr);

    // The drive text of the volume shown, "root [label]".
    [[nodiscard]] QString drive() const;
    // Takes a drive text, a bare root or any absolute path on a volume (the
    // drive of a path is the mounted volume that holds it). The drive text of
    // a volume listed before and unmounted since lists it again. Throws
    // Failure when no volume answers to the text.
    void setDrive(const QString& text);

    [[nodiscard]] const QList<Volume>& volumeList() const { return m_volumes; }
    // Reads the mounted volumes again. The one shown stays shown, and listed
    // even when it has been unmounted.
    void refresh();

signals:
    void Change();

protected:
    void showPopup() override;

private:
    // Lists the mounted volumes, then `extra` unless it is mounted.
    void fill(const QList<Volume>& mounted, const std::optional<Volume>& extra);
    // Shows the entry at `index` (-1 for none) without raising Change.
    void showVolume(int index);

    const VolumeSource& m_source;
    QList<Volume> m_volumes;  // mounted ones first, then the unmounted one shown
    QList<Volume> m_departed; // listed once, unmounted since
    int m_mounted = 0;        // how many of m_volumes are mounted
    int m_shown = -1;
};

} // namespace platform
