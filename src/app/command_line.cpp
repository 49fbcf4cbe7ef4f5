// SPDX-License-Identifier: MIT
#include "app/command_line.h"

#include "platform/base/failure.h"
#include "platform/system/dir_listing.h"
#include "platform/system/program_arguments.h"

#include <QCommandLineParser>
#include <QDir>

namespace app {

namespace {

QString programName()
{
    return QStringLiteral("quillendar");
}

CommandLine endWith(int status, const QString& output, const QString& errorOutput = {})
{
    CommandLine result;
    result.exitStatus = status;
    result.output = output;
    result.errorOutput = errorOutput;
    return result;
}

CommandLine usageError(const QString& message)
{
    return endWith(kUsageError, {},
                   programName() + QStringLiteral(": ") + message + u'\n' +
                       QStringLiteral("使い方は「%1 --help」で表示されます。\n").arg(programName()));
}

// The folder dialog's form of a path: full, clean, native, and a root with
// its final separator (cleanPath keeps the root's only separator).
QString asChosenFolder(const QString& argument)
{
    return QDir::toNativeSeparators(QDir::cleanPath(QDir::current().absoluteFilePath(argument)));
}

// Puts the argument, as the folder dialog would give it, into folder; or,
// when it names no folder that can be listed, makes result end the program.
bool checkFolder(const QString& argument, const QString& what, QString& folder, CommandLine& result)
{
    // An empty argument is most often an empty variable in a script: it is
    // refused rather than read as the current folder.
    const QString chosen = argument.isEmpty() ? QString() : asChosenFolder(argument);
    try {
        platform::requireListableFolder(chosen);
    } catch (const platform::Failure& failure) {
        result = endWith(kUsageError, {},
                         programName() + QStringLiteral(": ") + what + QStringLiteral("を開けません: ") +
                             (chosen.isEmpty() ? QStringLiteral("\"\"") : chosen) + QStringLiteral(": ") +
                             failure.reason() + u'\n');
        return false;
    }
    folder = chosen;
    return true;
}

// Written out rather than QCommandLineParser::helpText(): Qt pads the
// columns by characters, not by their width on a terminal, and has no
// Japanese for the help option's own description.
QString helpText()
{
    return QStringLiteral("使い方: quillendar [オプション] [フォルダ]\n"
                          "フォルダをまとめて作ります。\n"
                          "\n"
                          "オプション:\n"
                          "  -h, --help     この使い方を表示して終わります。\n"
                          "  -v, --version  バージョン情報を表示して終わります。\n"
                          "  --ini-folder フォルダ\n"
                          "                 default.ini（ウィンドウの位置）をこのフォルダに置きます。\n"
                          "                 省略すると現在のフォルダです。\n"
                          "\n"
                          "引数:\n"
                          "  フォルダ       フォルダ作成先にするフォルダ。省略すると現在のフォルダです。\n");
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption iniFolder(QStringLiteral("ini-folder"), QString(), QStringLiteral("folder"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(iniFolder);

    if (!parser.parse(arguments)) {
        CommandLine refused = usageError(parser.errorText());
        refused.unknownOption = !parser.unknownOptionNames().isEmpty();
        return refused;
    }
    if (parser.isSet(help))
        return endWith(0, helpText());
    if (parser.isSet(version))
        return endWith(0, programName() + u' ' + QStringLiteral(QUILLENDAR_VERSION) + u'\n');

    const QStringList folders = parser.positionalArguments();
    if (folders.size() > 1)
        return usageError(QStringLiteral("フォルダは一つだけ指定してください。"));
    CommandLine result;
    if (parser.isSet(iniFolder) &&
        !checkFolder(parser.value(iniFolder), QStringLiteral("default.ini のフォルダ"), result.iniFolder,
                     result))
        return result;
    if (!folders.isEmpty())
        checkFolder(folders.first(), QStringLiteral("作成先のフォルダ"), result.folder, result);
    return result;
}

int finishWithoutWindow(const CommandLine& commandLine)
{
    platform::answerCommandLine(commandLine.output, commandLine.errorOutput);
    return commandLine.exitStatus.value_or(0);
}

} // namespace app
