// SPDX-License-Identifier: MIT
#include "platform/system/windows_paths.h"

#include <QDir>
#include <QStringList>

namespace platform {

namespace {

bool isSlash(QChar c)
{
    return c == u'\\' || c == u'/';
}

bool isDrivePath(const QString& path)
{
    return path.size() >= 3 && path[0].isLetter() && path[0].unicode() < 0x80 && path[1] == u':' &&
           isSlash(path[2]);
}

bool isUncPath(const QString& path)
{
    return path.size() >= 3 && isSlash(path[0]) && isSlash(path[1]) && !isSlash(path[2]);
}

// "\\?\" and "\\.\" paths are handed over as they are by Windows itself.
bool isDeviceOrExtended(const QString& path)
{
    return path.size() >= 4 && isSlash(path[0]) && isSlash(path[1]) && (path[2] == u'?' || path[2] == u'.') &&
           isSlash(path[3]);
}

} // namespace

QString extendedLengthPath(const QString& path)
{
    if (isDeviceOrExtended(path) || !(isDrivePath(path) || isUncPath(path)))
        return path;
    const auto clean = [](const QString& text) {
        return QDir::cleanPath(QString(text).replace(u'\\', u'/')).replace(u'/', u'\\');
    };
    if (isDrivePath(path)) {
        const QString drivePath = clean(path);
        // The root keeps its separator (the cleaning of every system does not).
        return QStringLiteral("\\\\?\\") + drivePath +
               (drivePath.size() == 2 ? QStringLiteral("\\") : QString());
    }
    // "\\server\share\..." loses one of its leading separators to "UNC".
    return QStringLiteral("\\\\?\\UNC") + clean(path.mid(1));
}

QString windowsPartReason(const QString& name)
{
    // Windows drops a final dot or blank and would make another name.
    if (name.endsWith(u'.') || name.endsWith(u' '))
        return QStringLiteral("フォルダ名の最後に「.」や空白は使えません。");
    // The device names stay devices with any extension ("CON.txt"), and
    // with blanks before it.
    QString stem = name.left(name.indexOf(u'.')).toUpper();
    while (stem.endsWith(u' '))
        stem.chop(1);
    const bool numbered = stem.size() == 4 && (stem.startsWith(u"COM") || stem.startsWith(u"LPT")) &&
                          stem[3] >= u'1' && stem[3] <= u'9';
    if (stem == u"CON" || stem == u"PRN" || stem == u"AUX" || stem == u"NUL" || numbered)
        return QStringLiteral("Windows が予約している名前です。");
    return {};
}

QString windowsNameReason(const QString& path)
{
    if (isDeviceOrExtended(path))
        return {};
    QStringList parts = QString(path).replace(u'\\', u'/').split(u'/');
    if (isDrivePath(path))
        parts.removeFirst();
    else if (isUncPath(path))
        parts = parts.mid(4); // "", "", server, share
    for (const QString& part : std::as_const(parts)) {
        if (part.isEmpty() || part == u"." || part == u"..")
            continue;
        const QString reason = windowsPartReason(part);
        if (!reason.isEmpty())
            return reason;
    }
    return {};
}

} // namespace platform
