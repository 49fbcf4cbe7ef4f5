// SPDX-License-Identifier: MIT
#include "creation/creation_preview.h"

#include "creation/creation_plan.h"
#include "platform/base/failure.h"
#include "platform/system/directories.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace creation {

namespace {

QString wholeNumber(double value)
{
    return QString::number(value, 'f', 0);
}

QString reasonLine(const QString& reason)
{
    return QStringLiteral("理由: ") + reason;
}

// Below this size every number, whole or not, prints with a step finer than
// 1 (15 significant digits), so consecutive numbers of a series print apart;
// whole numbers print apart up to kWholeApart.
constexpr double kPrintedApart = 1e14;
constexpr double kWholeApart = 1e15;
// Past these, one more digit is rounded away, or the binary fraction gets
// coarser and may round to a half: where consecutive numbers may first print
// alike. Each is looked at over this many passes.
constexpr double kRoundingSteps[] = {1e14, 140737488355328.0 /* 2^47 */, 281474976710656.0 /* 2^48 */,
                                     562949953421312.0 /* 2^49 */, kWholeApart};
constexpr double kLookedAt = 24;

// The first pass whose folder the next pass names again, if any. NumberToText
// rounds monotonically, so a name can only come back at the very next pass.
std::optional<double> firstRepeatedPass(const CreationPlan& plan, double passes)
{
    if (passes < 2)
        return std::nullopt;
    const double last = plan.start + (passes - 1);
    // Whole starts give whole numbers all through (exactly, up to 2^53).
    const double apart = plan.start == std::trunc(plan.start) ? kWholeApart : kPrintedApart;
    std::vector<double> from;
    // Numbers only get smaller in size towards zero: alike at the start, if
    // anywhere, for a start that is large already.
    if (std::fabs(plan.start) >= apart)
        from.push_back(0);
    for (const double step : kRoundingSteps) {
        if (step >= apart && plan.start < step && step <= last)
            from.push_back(std::max(0.0, std::ceil(step - plan.start) - 2));
    }
    for (const double begin : from) {
        QString name = plan.seriesPath(begin);
        for (double pass = begin; pass < begin + kLookedAt && pass + 1 < passes; ++pass) {
            QString next = plan.seriesPath(pass + 1);
            if (next == name)
                return pass;
            name = std::move(next);
        }
    }
    return std::nullopt;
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
        QStringList lines{QStringLiteral("作成に失敗します:")};
        if (!cause.isEmpty())
            lines.append(cause);
        lines.append(reason);
        if (!path.isEmpty())
            lines.append(shownPath(path));
        if (madeBefore > 0)
            lines.append(
                QStringLiteral("%1 個のフォルダを作成した後に中断します。").arg(wholeNumber(madeBefore)));
        else if (madeBefore == kUntold)
            lines.append(QStringLiteral("途中で中断します。"));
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
    const auto fail = [&preview](QString reason, QString path, double madeBefore) {
        preview.outcome = CreationPreview::Outcome::Fail;
        preview.reason = std::move(reason);
        preview.path = std::move(path);
        preview.madeBefore = madeBefore;
        return preview;
    };
    // Numbers add no control character and no separator, so the first name
    // speaks for all, and all have the same parent.
    for (const auto check : {platform::invalidNameReason, platform::nameTooLongReason,
                             platform::existingPathReason, platform::missingParentReason}) {
        QString reason = check(preview.first);
        if (!reason.isEmpty())
            return fail(std::move(reason), preview.first, 0);
    }
    preview.last = preview.count >= 2 ? plan.folderPath(preview.count - 1) : preview.first;
    if (const std::optional<double> pass = firstRepeatedPass(plan, preview.count)) {
        CreationPreview failed = fail(platform::alreadyExistsReason(), plan.seriesPath(*pass + 1), *pass + 1);
        failed.cause = QStringLiteral("%1 個目のフォルダの名前が %2 個目と同じになります。")
                           .arg(wholeNumber(*pass + 2), wholeNumber(*pass + 1));
        return failed;
    }
    // Longer numbers make longer names: the last may be too long.
    if (QString reason = platform::nameTooLongReason(preview.last); !reason.isEmpty())
        return fail(std::move(reason), preview.last, CreationPreview::kUntold);
    preview.outcome = CreationPreview::Outcome::Make;
    if (preview.count >= 2)
        preview.second = plan.folderPath(1);
    return preview;
}

QString previewCheckingText()
{
    return QStringLiteral("確認しています…");
}

QString previewNoAnswerText(const QString& path)
{
    return QStringLiteral("応答がありません: ") + shownPath(path);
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

} // namespace creation
