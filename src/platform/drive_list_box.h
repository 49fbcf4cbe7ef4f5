#pragma once

#include "platform/volumes.h"

#include <QComboBox>

namespace platform {

// The drive list: one entry per mounted volume. Change is raised when the
// user picks another volume, and nested when code assigns another one;
// assigning the volume it already shows raises nothing.
class DriveListBox : public QComboBox {
    Q_OBJECT
public:
    DriveListBox(const VolumeSource& source, QWidget* parent = nullptr);

    // The drive text of the volume shown, "root [label]".
    [[nodiscard]] QString drive() const;
    // Takes a drive text, a bare root or any absolute path on a volume (the
    // drive of a path is the volume that holds it). Throws Failure when no
    // mounted volume answers to the text.
    void setDrive(const QString& text);

    [[nodiscard]] const QList<Volume>& volumeList() const { return m_volumes; }
    // Reads the mounted volumes again, keeping the one shown where it is still mounted.
    void refresh();

signals:
    void Change();

protected:
    void showPopup() override;

private:
    void fill(const QString& keep);

    const VolumeSource& m_source;
    QList<Volume> m_volumes;
    int m_shown = -1;
};

} // namespace platform
