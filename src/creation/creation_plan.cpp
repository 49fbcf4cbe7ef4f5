// SPDX-License-Identifier: MIT
#include "creation/creation_plan.h"

#include "creation/creation_texts.h"
#include "creation/folder_names.h"
#include "platform/base/failure.h"
#include "platform/base/numbers.h"

#include <cmath>
#include <optional>

namespace creation {

namespace {

// Converts a field's text, or tells which field failed and why.
std::optional<double> convert(const QString& text, const QString& field, QString& problem)
{
    try {
        return platform::TextToNumber(text);
    } catch (const platform::Failure& failure) {
        problem = field + QStringLiteral("の") + failure.reason();
        return std::nullopt;
    }
}

// The warning 「フォルダ名を入力してください。」; nothing changes.
CreationPlan enterFolderName()
{
    CreationPlan plan;
    plan.outcome = CreationPlan::Outcome::EnterFolderName;
    return plan;
}

CreationPlan notANumber(QString problem)
{
    CreationPlan plan;
    plan.outcome = CreationPlan::Outcome::NotANumber;
    plan.problem = std::move(problem);
    return plan;
}

CreationPlan single(QString path)
{
    CreationPlan plan;
    plan.outcome = CreationPlan::Outcome::Single;
    plan.path = std::move(path);
    return plan;
}

} // namespace

double CreationPlan::passes() const
{
    return end >= 0 ? std::floor(end) + 1 : 0;
}

QString CreationPlan::seriesPath(double pass) const
{
    return creation::seriesPath(stem, start + pass, zeroFilled);
}

double CreationPlan::folderCount() const
{
    switch (outcome) {
    case Outcome::Single:
        return 1;
    case Outcome::Series:
        return passes();
    default:
        return 0;
    }
}

QString CreationPlan::folderPath(double index) const
{
    return outcome == Outcome::Single ? path : seriesPath(index);
}

CreationPlan planCreation(const CreationRequest& request)
{
    if (request.optionsValue == 0) {
        if (request.folderName.isEmpty())
            return enterFolderName();
        return single(request.destination + request.folderName);
    }

    const QString stem =
        creation::stem(request.destination, request.prefix, request.folderName, request.suffix);
    QString problem;
    if (request.folderName.isEmpty()) {
        // Compared as text: "01" or "1.0" make a series without a name.
        if (request.countText == QStringLiteral("1"))
            return enterFolderName();
    } else {
        // Both are converted, the start value first, so either can fail here.
        const std::optional<double> start = convert(request.startText, startValueCaption(), problem);
        if (!start)
            return notANumber(problem);
        const std::optional<double> count = convert(request.countText, countCaption(), problem);
        if (!count)
            return notANumber(problem);
        if (*start == 0 && *count == 1)
            return single(stem);
    }

    CreationPlan plan;
    plan.outcome = CreationPlan::Outcome::Series;
    plan.stem = stem;
    plan.zeroFilled = request.padValue != 0;
    const std::optional<double> count = convert(request.countText, countCaption(), problem);
    if (!count)
        return notANumber(problem);
    plan.end = *count - 1;
    // The start value is converted in the first pass, so only when there is
    // one; it is the same text in every pass.
    if (0 <= plan.end) {
        const std::optional<double> start = convert(request.startText, startValueCaption(), problem);
        if (!start)
            return notANumber(problem);
        plan.start = *start;
    }
    return plan;
}

CreationPlan planQuickCreation(const CreationRequest& request)
{
    return single(creation::stem(request.destination, request.prefix, request.folderName, request.suffix));
}

} // namespace creation
