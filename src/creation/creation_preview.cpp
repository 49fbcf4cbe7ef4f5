// SPDX-License-Identifier: MIT
#include "creation/creation_preview.h"

#include "creation/creation_plan.h"
#include "platform/base/failure.h"
#include "platform/system/directories.h"

#include <QStringList>

namespace {

QString wholeNumber(double value)
{
    return QString::number(value, 'f', 0);
}

QString reasonLine(const QString& reason)
{
    return QStringLiteral("理由: ") + reason;
}

} // namespace

QString shownPath(const QString& path)
{
    QString shown = path;
    for (QChar& c : shown) {
        if (c.unicode() < 0x20)
            c = QChar(char16_t(0x2400 + c.unicode()));
        else if (c.unicode() == 0x7f)
            c = QChar(u'\u2421');
    }
    return shown;
}

QString CreationPreview::text() const
{
    // The first line is always one of ours and holds no "<", so that the
    // tooltip shows every line as plain text, whatever the paths hold.
    switch (outcome) {
    case Outcome::Make: {
        QStringList lines{QStringLiteral("作成するフォルダ: %1 個").arg(wholeNumber(count)),
                          shownPath(first)};
        if (count >= 2)
            lines.append(shownPath(second));
        if (count >= 4)
            lines.append(QStringLiteral("…"));
        if (count >= 3)
            lines.append(shownPath(last));
        return lines.join(u'\n');
    }
    case Outcome::EnterFolderName:
        return QStringLiteral("フォルダ名が空です");
    case Outcome::NoFolder:
        return QStringLiteral("作成数が 1 未満です");
    case Outcome::Fail: {
        QStringList lines{QStringLiteral("作成に失敗します:"), reason};
        if (!path.isEmpty())
            lines.append(shownPath(path));
        return lines.join(u'\n');
    }
    }
    return {};
}

CreationPreview previewCreation(const CreationPlan& plan)
{
    CreationPreview preview;
    switch (plan.outcome) {
    case CreationPlan::Outcome::EnterFolderName:
        preview.outcome = CreationPreview::Outcome::EnterFolderName;
        return preview;
    case CreationPlan::Outcome::NotANumber:
        preview.outcome = CreationPreview::Outcome::Fail;
        preview.reason = plan.problem;
        return preview;
    case CreationPlan::Outcome::Single:
    case CreationPlan::Outcome::Series:
        break;
    }

    preview.count = plan.folderCount();
    if (preview.count < 1) {
        preview.outcome = CreationPreview::Outcome::NoFolder;
        return preview;
    }
    preview.first = plan.folderPath(0);
    // Numbers add no control character, so the first name speaks for all.
    QString reason = platform::invalidNameReason(preview.first);
    if (reason.isEmpty())
        reason = platform::existingPathReason(preview.first);
    if (!reason.isEmpty()) {
        preview.outcome = CreationPreview::Outcome::Fail;
        preview.reason = reason;
        preview.path = preview.first;
        return preview;
    }
    preview.outcome = CreationPreview::Outcome::Make;
    if (preview.count >= 2) {
        preview.second = plan.folderPath(1);
        preview.last = plan.folderPath(preview.count - 1);
    } else {
        preview.last = preview.first;
    }
    return preview;
}

QString creationFailureDetails(const platform::Failure& failure, std::optional<double> seriesMade)
{
    QStringList parts;
    if (!failure.path().isEmpty())
        parts.append(shownPath(failure.path()));
    if (!failure.reason().isEmpty())
        parts.append(reasonLine(failure.reason()));
    if (seriesMade) {
        parts.append(
            *seriesMade > 0
                ? QStringLiteral("%1 個のフォルダを作成した後に中断しました。").arg(wholeNumber(*seriesMade))
                : QStringLiteral("フォルダを 1 個も作成せずに中断しました。"));
    }
    return parts.join(QStringLiteral("\n\n"));
}

QString numberFailureDetails(const QString& problem)
{
    return reasonLine(problem);
}
