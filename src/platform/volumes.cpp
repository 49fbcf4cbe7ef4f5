#include "platform/volumes.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

#include <algorithm>

namespace platform {

namespace {

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif

#ifndef Q_OS_WIN
// Kernel and plumbing file systems that hold nothing a person makes folders in.
bool isPseudoFileSystem(const QByteArray& type)
{
    static const QSet<QByteArray> pseudo = {
        "proc",        "sysfs",      "cgroup",     "cgroup2", "devpts",   "devtmpfs",  "mqueue",    "debugfs",
        "tracefs",     "securityfs", "pstore",     "bpf",     "configfs", "fusectl",   "hugetlbfs", "autofs",
        "binfmt_misc", "efivarfs",   "rpc_pipefs", "nsfs",    "ramfs",    "selinuxfs", "squashfs",
    };
    return pseudo.contains(type);
}

bool isSystemMountPoint(const QString& root)
{
    // Removable media that udisks mounts under /run/media stay pickable.
    if (root.startsWith(QStringLiteral("/run/media/")))
        return false;
    for (const char* prefix : {"/proc", "/sys", "/dev", "/run", "/snap", "/boot/efi"}) {
        const QString p = QString::fromLatin1(prefix);
        if (root == p || root.startsWith(p + u'/'))
            return true;
    }
    return false;
}
#endif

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
    QList<Volume> result;
#ifdef Q_OS_WIN
    // Every drive letter, ready or not: an empty removable drive is listed
    // and reported when picked, as people know it from other programs.
    for (const QFileInfo& drive : QDir::drives()) {
        const QString root = drive.absoluteFilePath();
        const QStorageInfo storage(root);
        result.append({root, storage.isReady() ? storage.name() : QString()});
    }
#else
    QSet<QString> seen;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        const QString root = storage.rootPath();
        if (root.isEmpty() || isPseudoFileSystem(storage.fileSystemType()) || isSystemMountPoint(root))
            continue;
        // A bind mount of a single file is no place for folders.
        if (!QFileInfo(root).isDir() || seen.contains(root))
            continue;
        seen.insert(root);
        QString label = storage.displayName();
        if (label == root || label == storage.device())
            label.clear();
        result.append({root, label});
    }
#endif
    if (result.isEmpty())
        result.append({QDir::rootPath(), {}});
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
        const bool holds =
            clean.compare(root, kPathCase) == 0 ||
            (clean.startsWith(root, kPathCase) && (root.endsWith(u'/') || clean.at(root.size()) == u'/'));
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
    for (int i = 0; i < volumes.size(); ++i)
        if (volumes[i].driveText() == text)
            return i;
    const QString bare = withoutFinalSeparator(QDir::fromNativeSeparators(text));
    for (int i = 0; i < volumes.size(); ++i) {
        const QString root = withoutFinalSeparator(QDir::fromNativeSeparators(volumes[i].root));
        if (root.compare(bare, kPathCase) == 0 ||
            (root.endsWith(u":/") && root.chopped(1).compare(bare, kPathCase) == 0))
            return i;
    }
    return -1;
}

QString cleanRoot(const Volume& volume)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(volume.root));
}

} // namespace platform
