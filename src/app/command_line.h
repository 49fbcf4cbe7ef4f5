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
    // The folder to open as the destination, as the folder dialog gives it:
    // a full path in native form, a root with its final separator. Empty for
    // the ordinary start.
    QString folder;
    // --ini-folder: the folder that holds default.ini, in the same form.
    // Empty for the working directory.
    QString iniFolder;
    // Set when an option is not the program's: it may be one of Qt's own
    // (-platform, -style...), which Qt must take first.
    bool unknownOption = false;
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
