// SPDX-License-Identifier: MIT
#include "platform/system/program_arguments.h"

#include <cstdio>

namespace platform {

// Converts argv from the local 8-bit encoding to Unicode, and writes two answer texts to stdout
// and stderr, flushing the first so that it comes out ahead.
QStringList systemArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

void answerCommandLine(const QString& output, const QString& errorOutput, const QString&)
{
    std::fputs(output.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
    std::fputs(errorOutput.toLocal8Bit().constData(), stderr);
}

} // namespace platform
