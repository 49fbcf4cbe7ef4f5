// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

namespace platform {

// A mounted volume a person would pick as a drive.
struct Volume {
    QString root;  // "/", "/media/usb"; "C:/" on Windows
    QString label; // may be empty

    // "root [label]", or the root alone: the text the drive list shows.
    [[nodiscard]] QString driveText() const;
    friend bool operator==(const Volume&, const Volume&) = default;
};

// Where volumes come from. The real one asks the system; tests present their
// own, unreachable ones included.
class VolumeSource {
public:
    virtual ~VolumeSource() = default;
    [[nodiscard]] virtual QList<Volume> volumes() const = 0;
};

class SystemVolumeSource final : public VolumeSource {
public:
    [[nodiscard]] QList<Volume> volumes() const override;
};

// The volume that holds an absolute path: the longest root that is a prefix
// of it at a separator boundary. Returns -1 when none does.
[[nodiscard]] int volumeIndexForPath(const QList<Volume>& volumes, const QString& path);

// The volume a drive text names: its full drive text or its bare root (with
// or without a final separator; on Windows also the letter and colon alone).
// Returns -1 when none does, and for the empty text.
[[nodiscard]] int volumeIndexForDriveText(const QList<Volume>& volumes, const QString& text);

// The text that names the drive of a destination path for the drive list:
// the letter and the colon on Windows, the path itself elsewhere (the drive
// list takes the volume that holds it).
[[nodiscard]] QString driveOfDestination(const QString& destination);

// Whether a folder dialog's answer is the root of a drive, which keeps the
// drive list where it is. On Windows only "X:\" is: the Shell's dialog gives
// some ordinary folders (Documents, under Wine) with a final separator too.
// Elsewhere the dialog gives a final separator to roots alone.
[[nodiscard]] bool isDriveRoot(const QString& answer);

// A volume's root in the form the directory list keeps paths: '/'
// separators, no final separator except at a file-system root.
[[nodiscard]] QString cleanRoot(const Volume& volume);

} // namespace platform
