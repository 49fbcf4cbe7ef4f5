// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace creation {

// The inputs of the create command, read from the window when it starts.
struct CreationRequest {
    QString destination;  // Text4
    QString folderName;   // Text1
    QString prefix;       // Text5
    QString suffix;       // Text6
    QString startText;    // Text2
    QString countText;    // Text3
    int optionsValue = 0; // Check1: 0 is off, any other value on
    int padValue = 0;     // Check3: 0 is no zero fill, any other value fills
};

// What the create command decides before it makes anything: the warning it
// ends with, the number that fails to convert, or the folders it makes.
// The command and its preview both work from this, so the preview cannot
// tell other than what the command does.
struct CreationPlan {
    enum class Outcome {
        EnterFolderName, // the warning for an empty name; nothing changes
        NotANumber,      // the failure of a start value or count
        Single,          // one folder at `path`
        Series,          // one folder per pass, i = 0, 1, ... while i <= end
    };

    Outcome outcome = Outcome::EnterFolderName;
    QString problem; // NotANumber: which field, its text and why
    QString path;    // Single
    // Series. The start value is converted only when at least one pass runs.
    QString stem;
    bool zeroFilled = false;
    double start = 0;
    double end = -1;

    // The number of passes of a series: none when the count is below 1.
    [[nodiscard]] double passes() const;
    // The folder of pass i of a series.
    [[nodiscard]] QString seriesPath(double pass) const;

    // The folders made when nothing fails, and the path of the i-th of them:
    // one for a single folder, the passes for a series, none otherwise.
    [[nodiscard]] double folderCount() const;
    [[nodiscard]] QString folderPath(double index) const;
};

// Decides as the create command does, step by step, with the same
// conversions in the same order, without touching the file system.
[[nodiscard]] CreationPlan planCreation(const CreationRequest& request);

// Quick create's one folder, the single case of the create command, with
// prefix and suffix whether the options are on or off.
[[nodiscard]] CreationPlan planQuickCreation(const CreationRequest& request);

} // namespace creation
