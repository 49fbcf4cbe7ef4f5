// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace app {

// What the command line asks of a start.
struct CommandLine {
    // Set when the program ends at once, before any window is made: the
    // exit status, and what goes to standard output and standard error.
    std::optional<int> exitStatus;
    QString output;
    QString errorOutput;
    // The same for a message box, where there is no stream to write to (a
    // Windows program started from Explorer): without the program's name
    // before each line, the options as rows of two columns
    // ("OPTION<TAB>TEXT") short enough for the box, not a terminal's spaces.
    QString boxText;
    // The folder to open as the destination, as the folder dialog gives it:
    // a full path in native form, a root with its final separator. Empty for
    // the ordinary start.
    QString folder;
    // --ini-folder: the folder that holds default.ini, in the same form,
    // made when it was missing. Empty for the working directory.
    QString iniFolder;
    // Set when --ini-folder named a missing folder that could not be made:
    // what the box says before the window opens, which then neither reads
    // nor writes a position file.
    QString iniFolderFailure;
    // Set when the program's options are refused and one of the arguments
    // is an option of Qt's own (-platform, -style...), which Qt must take
    // first: the arguments Qt leaves are read again then. Any other refusal
    // is answered at once, before the window system starts.
    bool qtOption = false;
};

// The exit status of a command line that cannot be followed.
constexpr int kUsageError = 2;

// Reads the arguments that Qt has left, the program first: --help,
// --version, or at most one FOLDER and --ini-folder, taken relative to the
// current directory and checked to be folders that can be listed.
[[nodiscard]] CommandLine parseCommandLine(const QStringList& arguments);

// Prints what a command line that ends the program has to say and returns
// its exit status.
[[nodiscard]] int finishWithoutWindow(const CommandLine& commandLine);

} // namespace app
