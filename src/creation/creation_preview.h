// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>

namespace platform {
class Failure;
}

namespace creation {

struct CreationPlan;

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
    // Fail: why the folder at `path` is refused, before the system's reason
    // (two folders of a series named alike), or empty.
    QString cause;
    // Fail: the folders made before the failure; kUntold when the preview
    // cannot tell how many.
    double madeBefore = 0;
    static constexpr double kUntold = -1;

    // Several lines: what happens first, then the paths.
    [[nodiscard]] QString text() const;
};

// Looks at the first folder alone, with one question to the file system
// about what stands there and one about the folder that is to hold it; the
// names are checked for length. A series is not walked through: its last
// path is computed directly, and where its numbers are too large to print
// apart, the first two that print alike are found near where that begins.
[[nodiscard]] CreationPreview previewCreation(const CreationPlan& plan);

// What the preview says while the disk has not answered yet, and once it
// has not answered for long (at `path`, the folder asked about).
[[nodiscard]] QString previewCheckingText();
[[nodiscard]] QString previewNoAnswerText(const QString& path);

// The details under 「作成に失敗しました。」: the path, the system's reason
// and, for a series, how many folders were made before it stopped.
[[nodiscard]] QString creationFailureDetails(const platform::Failure& failure,
                                             std::optional<double> seriesMade = std::nullopt);
// The details when a number field does not convert.
[[nodiscard]] QString numberFailureDetails(const QString& problem);

// A path as it is shown to the user: control characters, which would break
// the lines or show nothing, appear as their visible symbols (U+2400...).
[[nodiscard]] QString shownPath(const QString& path);

} // namespace creation
