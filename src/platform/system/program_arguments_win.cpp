// SPDX-License-Identifier: MIT
#include "platform/system/program_arguments.h"

#include "platform/system/windows_api.h"

#include <shellapi.h>

#include <algorithm>

namespace platform {

namespace {

const wchar_t* wide(const QString& text)
{
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

// A standard handle that leads to a file or a pipe: the caller redirected it
// and reads bytes, which are UTF-8 as on the other systems.
bool writeRedirected(DWORD which, const QString& text)
{
    const HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return false;
    const DWORD type = GetFileType(handle);
    if (type != FILE_TYPE_DISK && type != FILE_TYPE_PIPE)
        return false;
    // Files and pipes on Windows end their lines with CR LF, as Notepad and
    // the other programs that read them expect.
    const QByteArray bytes = QString(text).replace(u'\n', QStringLiteral("\r\n")).toUtf8();
    DWORD written = 0;
    return WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr) != 0;
}

// The console of the program that started this one (cmd.exe, PowerShell):
// a program without a console of its own may write to it. WriteConsoleW
// takes the text as it is, whatever the console's code page.
bool writeToConsole(const QString& text)
{
    if (text.isEmpty())
        return true;
    if (GetConsoleWindow() == nullptr && !AttachConsole(ATTACH_PARENT_PROCESS))
        return false;
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE)
        return false;
    // The console ends lines with CR LF.
    QString lines = text;
    lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    DWORD written = 0;
    const bool done = WriteConsoleW(console, wide(lines), DWORD(lines.size()), &written, nullptr) != 0;
    CloseHandle(console);
    return done;
}

// The box's text with its two-column rows laid out: the box expands a tab to
// the next stop, every eight average characters of its font, so each row
// gets as many tabs as take its second column to the first stop past the
// widest first column.
QString laidOutForTheBox(const QString& text)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    HDC screen = GetDC(nullptr);
    HFONT font = nullptr;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        font = CreateFontIndirectW(&metrics.lfMessageFont);
    const HGDIOBJ previous = font ? SelectObject(screen, font) : nullptr;
    TEXTMETRICW textMetrics{};
    GetTextMetricsW(screen, &textMetrics);
    const int tab = std::max(1, int(textMetrics.tmAveCharWidth) * 8);
    const auto width = [screen](const QString& part) {
        SIZE size{};
        GetTextExtentPoint32W(screen, wide(part), int(part.size()), &size);
        return int(size.cx);
    };
    const QStringList lines = text.split(u'\n');
    int widest = 0;
    for (const QString& line : lines) {
        if (line.contains(u'\t'))
            widest = std::max(widest, width(line.section(u'\t', 0, 0)));
    }
    const int column = widest / tab + 1;
    QStringList result;
    for (const QString& line : lines) {
        if (!line.contains(u'\t')) {
            result.append(line);
            continue;
        }
        const QString first = line.section(u'\t', 0, 0);
        const int tabs = column - width(first) / tab;
        result.append(first + QString(tabs, u'\t') + line.section(u'\t', 1));
    }
    if (previous)
        SelectObject(screen, previous);
    if (font)
        DeleteObject(font);
    ReleaseDC(nullptr, screen);
    return result.join(u'\n');
}

} // namespace

QStringList systemArguments(int argc, char** argv)
{
    // argv holds the ANSI code page, which cannot hold every name; the wide
    // command line can. Qt reads its own arguments the same way.
    int count = 0;
    wchar_t** wideArguments = CommandLineToArgvW(GetCommandLineW(), &count);
    QStringList arguments;
    if (wideArguments != nullptr && count == argc) {
        for (int i = 0; i < count; ++i)
            arguments.append(QString::fromWCharArray(wideArguments[i]));
    } else {
        for (int i = 0; i < argc; ++i)
            arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    LocalFree(wideArguments);
    return arguments;
}

void answerCommandLine(const QString& output, const QString& errorOutput, const QString& boxText)
{
    const bool toOutput = output.isEmpty() || writeRedirected(STD_OUTPUT_HANDLE, output);
    const bool toError = errorOutput.isEmpty() || writeRedirected(STD_ERROR_HANDLE, errorOutput);
    if (toOutput && toError)
        return;
    const QString rest = (toOutput ? QString() : output) + (toError ? QString() : errorOutput);
    if (writeToConsole(rest))
        return;
    // Started from Explorer, a shortcut or a verb: nobody reads a stream.
    const bool refusal = !toError;
    const QString title = refusal ? QStringLiteral("警告") : QStringLiteral("Quillendar");
    const QString shown = laidOutForTheBox(boxText.trimmed());
    MessageBoxW(nullptr, wide(shown), wide(title),
                MB_OK | MB_SETFOREGROUND | (refusal ? MB_ICONWARNING : MB_ICONINFORMATION));
}

} // namespace platform
