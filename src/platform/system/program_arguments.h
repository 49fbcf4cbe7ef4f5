// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The program's command line as the system gives it, and the one way its
// answers reach the person who started it (program_arguments_posix.cpp,
// program_arguments_win.cpp).
namespace platform {

// The arguments of main(), split at the first "--": Qt reads its own options
// (-platform, -style, -reverse...) anywhere, also after "--", so it is shown
// only the part before, and what follows stays the program's.
class ProgramArguments {
public:
    ProgramArguments(int argc, char** argv);

    // Every argument, the program first, in the system's own text (wide on
    // Windows, where argv holds the ANSI code page).
    [[nodiscard]] const QStringList& all() const { return m_all; }

    // What to hand the application object: the arguments before "--".
    [[nodiscard]] int& qtArgc() { return m_qtArgc; }
    [[nodiscard]] char** qtArgv() { return m_argv; }

    // Once the application object has taken its own: what it left of its
    // part, then "--" and everything after it.
    [[nodiscard]] QStringList leftByQt() const;

private:
    QStringList m_all;
    char** m_argv;
    int m_qtArgc;
    std::vector<char*> m_qtPart; // argv before Qt compacts it
};

// The system's text of each argument of main().
[[nodiscard]] QStringList systemArguments(int argc, char** argv);

// Tells what the command line has to say when the program ends without its
// window: on standard output and standard error; on Windows, where a program
// without a console has neither, in a message box (boxText, where a line
// "OPTION<TAB>TEXT" is a row of a two-column list and "<TAB>TEXT" goes on
// the row above), or in the console the program was started from, written
// in full whatever its code page. Written to a file or a pipe on Windows,
// the lines end in CR LF.
void answerCommandLine(const QString& output, const QString& errorOutput, const QString& boxText);

} // namespace platform
