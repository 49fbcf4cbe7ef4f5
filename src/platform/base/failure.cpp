// SPDX-License-Identifier: MIT
#include "platform/base/failure.h"

#include <cerrno>
#include <cstring>

namespace platform {

// The base class is initialised before the members, so what() is composed while the three strings
// are still intact; only then are they moved from. An empty path stays visible in what() as two
// colons in a row, unlike in the describe functions.
Failure::Failure(QString operation, QString path, QString reason, int systemError)
    : std::runtime_error(
          (operation + QStringLiteral(": ") + path + QStringLiteral(": ") + reason).toStdString())
    , m_operation(std::move(operation))
    , m_path(std::move(path))
    , m_reason(std::move(reason))
    , m_systemError(systemError)
{
}

// An empty path or reason drops its whole paragraph, so a failed number conversion, which has no
// path, shows just the operation and the reason.
QString Failure::describe() const
{
    QString text = m_operation + QStringLiteral("に失敗しました。");
    if (!m_path.isEmpty())
        text += QStringLiteral("\n\n") + m_path;
    if (!m_reason.isEmpty())
        text += QStringLiteral("\n\n理由: ") + m_reason;
    return text;
}

QString Failure::describeLine() const
{
    QString line = m_operation + QStringLiteral("に失敗しました");
    // Pointers let the loop visit both members without copying them; an empty one adds no stray
    // colon.
    for (const QString* part : {&m_path, &m_reason})
        if (!part->isEmpty())
            line += QStringLiteral(": ") + *part;
    return line;
}

// Expects errno values only. Failure::systemError may hold a Windows error code, which is numbered
// differently and would get the wrong text here.
QString reasonForSystemError(int error)
{
    switch (error) {
    case EEXIST:
        return QStringLiteral("同じ名前のファイルまたはフォルダがすでにあります。");
    case ENOENT:
        return QStringLiteral("パスが見つかりません。");
    case EACCES:
    case EPERM:
        return QStringLiteral("アクセスが拒否されました。");
    case ENOTEMPTY:
        return QStringLiteral("フォルダが空ではありません。");
    case ENAMETOOLONG:
        return QStringLiteral("名前が長すぎます。");
    case ENOSPC:
        return QStringLiteral("ディスクの空き領域が足りません。");
#ifdef EDQUOT // MinGW's <errno.h> has no disk quotas
    case EDQUOT:
        return QStringLiteral("ディスクの割り当て量を超えました。");
#endif
    case EROFS:
        return QStringLiteral("読み取り専用のファイルシステムです。");
    case EBUSY:
        return QStringLiteral("使用中です。");
    case ENOTDIR:
        return QStringLiteral("パスの途中にフォルダではないものがあります。");
    case EINVAL:
        return QStringLiteral("名前が正しくありません。");
    case ELOOP:
        return QStringLiteral("シンボリックリンクが多すぎます。");
    case EIO:
        return QStringLiteral("入出力エラーが発生しました。");
    case EMLINK:
        return QStringLiteral("フォルダ内の項目が多すぎます。");
    default:
        // strerror answers in the locale's 8-bit encoding, in a buffer a later call may overwrite;
        // the conversion copies it at once.
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

} // namespace platform
