// SPDX-License-Identifier: MIT
#include "platform/system/volumes.h"

#include "platform/system/volumes_system.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace platform {

namespace {

// Only '/' is a separator once native separators are converted; a backslash
// is an ordinary character in a Unix file name. "C:/" and "/" keep theirs.
QString withoutFinalSeparator(QString text)
{
    while (text.size() > 1 && text.endsWith(u'/') && !text.endsWith(u":/"))
        text.chop(1);
    return text;
}

} // namespace

QString Volume::driveText() const
{
    const QString shown = QDir::toNativeSeparators(root);
    return label.isEmpty() ? shown : shown + QStringLiteral(" [") + label + u']';
}

QList<Volume> SystemVolumeSource::volumes() const
{
    QList<Volume> result = systemVolumes();
    // Keeps the list from being empty when the system reports nothing.
    if (result.isEmpty())
        result.append({QDir::rootPath(), {}});
    // The system's order is arbitrary; sorting by root makes it predictable.
    std::sort(result.begin(), result.end(), [](const Volume& a, const Volume& b) { return a.root < b.root; });
    return result;
}

int volumeIndexForPath(const QList<Volume>& volumes, const QString& path)
{
    if (path.isEmpty())
        return -1;
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < volumes.size(); ++i) {
        const QString root = cleanRoot(volumes[i]);
        // The root "/media/usb" holds "/media/usb/a" but not "/media/usb2", whose next character
        // is '2'. Equality is tested first, so at() only sees a path longer than the root.
        const bool holds = clean.compare(root, pathCaseSensitivity()) == 0 ||
                           (clean.startsWith(root, pathCaseSensitivity()) &&
                            (root.endsWith(u'/') || clean.at(root.size()) == u'/'));
        // For "/media/usb/a" the root "/media/usb" (10 characters) beats "/" (1). Of equal roots
        // the first stays.
        if (holds && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    return best;
}

int volumeIndexForDriveText(const QList<Volume>& volumes, const QString& text)
{
    if (text.isEmpty())
        return -1;
    // Full texts are tried on all volumes before bare roots, and must match exactly, case
    // included.
    for (int i = 0; i < volumes.size(); ++i)
        if (volumes[i].driveText() == text)
            return i;
    const QString bare = withoutFinalSeparator(QDir::fromNativeSeparators(text));
    for (int i = 0; i < volumes.size(); ++i) {
        const QString root = withoutFinalSeparator(QDir::fromNativeSeparators(volumes[i].root));
        // The root "C:/" keeps its separator above, so it is also compared as "C:".
        if (root.compare(bare, pathCaseSensitivity()) == 0 ||
            (root.endsWith(u":/") && root.chopped(1).compare(bare, pathCaseSensitivity()) == 0))
            return i;
    }
    return -1;
}

QString cleanRoot(const Volume& volume)
{
    // Beyond the final separator, cleanPath also resolves "." and ".." parts and doubled
    // separators, as volumeIndexForPath does for the path it compares.
    return QDir::cleanPath(QDir::fromNativeSeparators(volume.root));
}

} // namespace platform
