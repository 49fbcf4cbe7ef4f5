// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>

struct CreationPlan;

namespace platform {
class Failure;
}

// What the create command would do with the fields as they stand, told in
// the tooltip of Command1 and m10.
struct CreationPreview {
    enum class Outcome {
        Make,            // `count` folders, from `first` to `last`
        EnterFolderName, // the warning for an empty name
        NoFolder,        // a series without a pass: nothing is made
        Fail,            // the failure message, for `reason`, at `path` if any
    };

    Outcome outcome = Outcome::EnterFolderName;
    double count = 0;
    QString first;
    QString second; // empty for one folder
    QString last;
    QString reason;
    QString path;

    // Several lines: what happens first, then the paths.
    [[nodiscard]] QString text() const;
};

// Looks at the first folder alone, with one question to the file system
// about what stands there; a series is not walked through, its last path is
// computed directly.
[[nodiscard]] CreationPreview previewCreation(const CreationPlan& plan);

// The details under 「作成に失敗しました。」: the path, the system's reason
// and, for a series, how many folders were made before it stopped.
[[nodiscard]] QString creationFailureDetails(const platform::Failure& failure,
                                             std::optional<double> seriesMade = std::nullopt);
// The details when a number field does not convert.
[[nodiscard]] QString numberFailureDetails(const QString& problem);

// A path as it is shown to the user: control characters, which would break
// the lines or show nothing, appear as their visible symbols (U+2400...).
[[nodiscard]] QString shownPath(const QString& path);
