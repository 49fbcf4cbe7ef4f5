#include "platform/volumes.h"

#include <QDir>
#include <QSet>
#include <QStorageInfo>

namespace platform {

namespace {

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif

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
    for (const char* prefix : {"/proc", "/sys", "/dev", "/run", "/snap", "/boot/efi"}) {
        const QString p = QString::fromLatin1(prefix);
        if (root == p || root.startsWith(p + u'/'))
            return !root.startsWith(QStringLiteral("/run/media/"));
    }
    return false;
}

QString withoutFinalSeparator(QString text)
{
    while (text.size() > 1 && (text.endsWith(u'/') || text.endsWith(u'\\')) && !text.endsWith(u":/") &&
           !text.endsWith(u":\\"))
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
    if (result.isEmpty()) {
        const QStorageInfo rootStorage = QStorageInfo::root();
        result.append({rootStorage.rootPath().isEmpty() ? QDir::rootPath() : rootStorage.rootPath(), {}});
    }
    std::sort(result.begin(), result.end(), [](const Volume& a, const Volume& b) { return a.root < b.root; });
    return result;
}

int volumeIndexForPath(const QList<Volume>& volumes, const QString& path)
{
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < volumes.size(); ++i) {
        const QString root = withoutFinalSeparator(QDir::fromNativeSeparators(volumes[i].root));
        const bool isPrefix =
            clean.compare(root, kPathCase) == 0 ||
            (clean.startsWith(root, kPathCase) && (root.endsWith(u'/') || clean.at(root.size()) == u'/'));
        if (isPrefix && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    return best;
}

int volumeIndexForDriveText(const QList<Volume>& volumes, const QString& text)
{
    for (int i = 0; i < volumes.size(); ++i)
        if (volumes[i].driveText() == text)
            return i;
    const QString bare = withoutFinalSeparator(QDir::fromNativeSeparators(text));
    for (int i = 0; i < volumes.size(); ++i) {
        const QString root = withoutFinalSeparator(QDir::fromNativeSeparators(volumes[i].root));
        if (root.compare(bare, kPathCase) == 0 ||
            (root.endsWith(u'/') && root.chopped(1).compare(bare, kPathCase) == 0))
            return i;
    }
    return -1;
}

} // namespace platform
