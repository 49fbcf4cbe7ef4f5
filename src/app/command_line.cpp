// SPDX-License-Identifier: MIT
#include "app/command_line.h"

#include "app/texts.h"
#include "platform/base/failure.h"
#include "platform/system/dir_listing.h"
#include "platform/system/directories.h"
#include "platform/system/disk_access.h"
#include "platform/system/program_arguments.h"

#include <QCommandLineParser>
#include <QDir>

#include <algorithm>

namespace app {

namespace {

QString programName()
{
    return QStringLiteral("quillendar");
}

// A terminal's text as a message box shows it: no "quillendar: " before a
// line.
QString boxForm(const QString& text)
{
    const QString prefix = programName() + QStringLiteral(": ");
    QStringList lines;
    for (QString line : text.split(u'\n')) {
        if (line.startsWith(prefix))
            line.remove(0, prefix.size());
        lines.append(line);
    }
    return lines.join(u'\n').trimmed();
}

CommandLine endWith(int status, const QString& output, const QString& errorOutput = {})
{
    CommandLine result;
    result.exitStatus = status;
    result.output = output;
    result.errorOutput = errorOutput;
    result.boxText = boxForm(output + errorOutput);
    return result;
}

CommandLine usageError(const QString& message)
{
    return endWith(kUsageError, {},
                   programName() + QStringLiteral(": ") + message + u'\n' +
                       QStringLiteral("使い方は「%1 --help」で表示されます。\n").arg(programName()));
}

// The options Qt's application object takes from the command line itself:
// Qt Gui's, Qt Widgets' and the X11 platform's, given with one dash or two,
// and their value after "=" or in the next argument.
bool isQtOption(const QString& argument)
{
    static const QStringList names{QStringLiteral("platform"),
                                   QStringLiteral("platformpluginpath"),
                                   QStringLiteral("platformtheme"),
                                   QStringLiteral("plugin"),
                                   QStringLiteral("qwindowgeometry"),
                                   QStringLiteral("geometry"),
                                   QStringLiteral("qwindowtitle"),
                                   QStringLiteral("title"),
                                   QStringLiteral("qwindowicon"),
                                   QStringLiteral("icon"),
                                   QStringLiteral("reverse"),
                                   QStringLiteral("session"),
                                   QStringLiteral("testability"),
                                   QStringLiteral("qmljsdebugger"),
                                   QStringLiteral("style"),
                                   QStringLiteral("stylesheet"),
                                   QStringLiteral("widgetcount"),
                                   QStringLiteral("display"),
                                   QStringLiteral("name"),
                                   QStringLiteral("visual"),
                                   QStringLiteral("nograb"),
                                   QStringLiteral("dograb")};
    if (argument.size() < 2 || !argument.startsWith(u'-'))
        return false;
    const QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1).section(u'=', 0, 0);
    return names.contains(name);
}

// Whether an argument before "--" is one of Qt's options: Qt must then take
// its own first, with the window system.
bool hasQtOption(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != QStringLiteral("--"); ++i) {
        if (isQtOption(arguments[i]))
            return true;
    }
    return false;
}

// Whether an argument that starts with a dash is one of the program's
// options as the parser reads them: a long one (with "=" and its value for
// --ini-folder), or short ones run together ("-hv").
bool isOwnOption(const QString& argument, bool& takesNext)
{
    takesNext = false;
    if (argument.startsWith(QStringLiteral("--"))) {
        const QString name = argument.mid(2);
        if (name == QStringLiteral("ini-folder"))
            takesNext = true;
        return name.startsWith(QStringLiteral("ini-folder=")) || takesNext ||
               QStringList{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("v"),
                           QStringLiteral("version")}
                   .contains(name);
    }
    return std::all_of(argument.begin() + 1, argument.end(), [](QChar c) { return c == u'h' || c == u'v'; });
}

// What the parser refused, in the program's words and with the argument as
// it was typed; the parser's own texts are English until Qt's translations
// are loaded, and name an option without its dashes.
QString refusalText(const QStringList& arguments, const QCommandLineParser& parser)
{
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != QStringLiteral("--"); ++i) {
        const QString& argument = arguments[i];
        if (argument.size() < 2 || !argument.startsWith(u'-'))
            continue;
        bool takesNext = false;
        if (!isOwnOption(argument, takesNext)) {
            const QString name = argument.section(u'=', 0, 0);
            bool ignored = false;
            if (name != argument && isOwnOption(name, ignored))
                return QStringLiteral("%1 には値を指定できません。").arg(name);
            return QStringLiteral("不明なオプションです: %1").arg(argument);
        }
        if (takesNext && ++i == arguments.size())
            return QStringLiteral("%1 の後に default.ini のフォルダを指定してください。").arg(argument);
    }
    return parser.errorText();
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
    const auto refuse = [&](const QString& reason) {
        result = endWith(kUsageError, {},
                         programName() + QStringLiteral(": ") + what + QStringLiteral("を開けません: ") +
                             (chosen.isEmpty() ? QStringLiteral("\"\"") : chosen) + QStringLiteral(": ") +
                             reason + u'\n');
        return false;
    };
    // Through the door: no window shows yet, so the folder's server is
    // given the time that counts as no answer, and a silent one refuses the
    // folder rather than keep the program from starting.
    const auto listable = platform::disk::ask(chosen, [chosen] { platform::requireListableFolder(chosen); });
    if (!listable.wait(platform::disk::kNoAnswer))
        return refuse(noAnswer());
    try {
        listable.get();
    } catch (const platform::Failure& failure) {
        return refuse(failure.reason());
    }
    folder = chosen;
    return true;
}

// Makes the missing folder of default.ini. One that cannot be made is no
// refusal: the window opens all the same, without a stored position, and
// says why in a box.
void makeIniFolder(const QString& folder, CommandLine& result)
{
    try {
        platform::MakeDirectory(folder);
        result.iniFolder = folder;
    } catch (const platform::Failure& failure) {
        result.iniFolderFailure = QStringLiteral("default.ini のフォルダを作れません: %1: %2\n"
                                                 "ウィンドウの位置は保存されません。")
                                      .arg(folder, failure.reason());
    }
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
                          "                 ないときは作ります。省略すると現在のフォルダです。\n"
                          "  --             これより後の引数は、- で始まるものもフォルダとして読みます。\n"
                          "\n"
                          "引数:\n"
                          "  フォルダ       フォルダ作成先にするフォルダ。省略すると現在のフォルダです。\n"
                          "\n"
                          "終了ステータス: 0 は正常終了、2 は引数を受け付けなかったときです。\n");
}

// The help in a box: the options as rows of two columns, each short enough
// for a message box's width, which is far narrower than a terminal's.
QString boxHelpText()
{
    return QStringLiteral("使い方: quillendar [オプション] [フォルダ]\n"
                          "フォルダをまとめて作ります。\n"
                          "\n"
                          "-h, --help\t使い方を表示します。\n"
                          "-v, --version\tバージョンを表示します。\n"
                          "--ini-folder\tdefault.ini を置くフォルダ\n"
                          "--\t以降はすべてフォルダ\n"
                          "フォルダ\t作成先のフォルダ\n"
                          "\n"
                          "終了ステータス: 0 は正常、2 は引数の誤り");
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
        CommandLine refused = usageError(refusalText(arguments, parser));
        refused.qtOption = hasQtOption(arguments);
        return refused;
    }
    if (parser.isSet(help)) {
        CommandLine answer = endWith(0, helpText());
        answer.boxText = boxHelpText();
        return answer;
    }
    if (parser.isSet(version)) {
        CommandLine answer = endWith(0, programName() + u' ' + QStringLiteral(QUILLENDAR_VERSION) + u'\n');
        // In a box, the line under it makes the box wide enough for its
        // title, which a box as narrow as "quillendar 1.0.0" cuts.
        answer.boxText = QStringLiteral("Quillendar %1\nフォルダをまとめて作ります。")
                             .arg(QStringLiteral(QUILLENDAR_VERSION));
        return answer;
    }

    const QStringList folders = parser.positionalArguments();
    if (folders.size() > 1)
        return usageError(QStringLiteral("フォルダは一つだけ指定してください。"));
    CommandLine result;
    // The destination first, so that a refused one leaves no folder made for
    // default.ini.
    if (!folders.isEmpty() &&
        !checkFolder(folders.first(), QStringLiteral("作成先のフォルダ"), result.folder, result))
        return result;
    if (parser.isSet(iniFolder)) {
        const QString value = parser.value(iniFolder);
        // Missing, it is made: the last level only, and not where even a
        // link stands, which would be followed to wherever it leads.
        if (!value.isEmpty() && platform::nothingStandsAt(asChosenFolder(value)))
            makeIniFolder(asChosenFolder(value), result);
        else
            checkFolder(value, QStringLiteral("default.ini のフォルダ"), result.iniFolder, result);
    }
    return result;
}

int finishWithoutWindow(const CommandLine& commandLine)
{
    platform::answerCommandLine(commandLine.output, commandLine.errorOutput, commandLine.boxText);
    return commandLine.exitStatus.value_or(0);
}

} // namespace app
