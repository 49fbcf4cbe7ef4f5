// SPDX-License-Identifier: MIT
#include "app/window_position.h"

#include "app/main_window.h"
#include "app/texts.h"
#include "platform/base/failure.h"
#include "platform/base/numbers.h"
#include "platform/controls/twips.h"
#include "platform/system/disk_access.h"
#include "platform/system/text_file.h"

#include <QDir>

#include <QGuiApplication>
#include <QScreen>

#include <cfloat>
#include <cmath>

namespace app {

namespace {

// How much of the window's top must be on a screen for it to be grabbed.
constexpr int kTitleBarPixels = 24;
// The file holds one short line; anything longer is no position file.
constexpr qsizetype kPositionFileMaxBytes = 4096;

[[noreturn]] void malformed(const QString& reason)
{
    throw platform::Failure(QStringLiteral("ウィンドウ位置の読み込み"), positionFileName(), reason);
}

float readValue(QByteArrayView content, qsizetype& pos)
{
    while (pos < content.size() && (content[pos] == ' ' || content[pos] == '\t'))
        ++pos;
    if (pos >= content.size())
        malformed(QStringLiteral("値が二つありません。"));
    const qsizetype begin = pos;
    while (pos < content.size() && content[pos] != ',' && content[pos] != '\r' && content[pos] != '\n')
        ++pos;
    const QByteArrayView token = content.sliced(begin, pos - begin);
    if (pos < content.size()) {
        const bool carriageReturn = content[pos] == '\r';
        ++pos;
        if (carriageReturn && pos < content.size() && content[pos] == '\n')
            ++pos;
    }
    if (token.isEmpty())
        return 0;
    const double value = platform::TextToNumber(QString::fromLatin1(token));
    if (std::fabs(value) > double(FLT_MAX))
        malformed(QStringLiteral("値が大きすぎます。"));
    return float(value);
}

bool titleBarOnSomeScreen(const QRect& titleBar)
{
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().intersects(titleBar))
            return true;
    return false;
}

} // namespace

WindowPosition parseWindowPosition(QByteArrayView content)
{
    qsizetype pos = 0;
    WindowPosition position;
    position.top = readValue(content, pos);
    position.left = readValue(content, pos);
    return position;
}

QByteArray formatPositionNumber(float value)
{
    if (value == 0)
        return "0";
    if (value == std::trunc(value) && std::fabs(value) < 1e7f)
        return QByteArray::number(static_cast<long long>(value));
    // QByteArray::number ignores the locale, so "." stays the separator.
    return QByteArray::number(double(value), 'g', 7);
}

QByteArray formatWindowPosition(WindowPosition position)
{
    return formatPositionNumber(position.top) + ',' + formatPositionNumber(position.left) + "\r\n";
}

void Form1::ReadWindowPosition()
{
    const WindowPosition position = parseWindowPosition(
        platform::readTextFile(m_positionFolder, positionFileName(), kPositionFileMaxBytes));
    // A position that would leave the whole title bar off every screen (a
    // screen since unplugged) keeps the default placement: the user could
    // never reach the window. Partly off-screen is kept as stored.
    const QRect titleBar(platform::twipsToPixels(double(position.left), this),
                         platform::twipsToPixels(double(position.top), this), frameGeometry().width(),
                         kTitleBarPixels);
    if (!titleBarOnSomeScreen(titleBar))
        return;
    setTop(position.top);
    setLeft(position.left);
}

void Form1::WriteWindowPosition()
{
    // The window closes at once: a folder that does not answer is waited
    // for once the window has gone, as the program ends.
    const QString folder = m_positionFolder;
    const QByteArray text = formatWindowPosition({top(), left()});
    const auto written = platform::disk::ask(folder.isEmpty() ? QStringLiteral(".") : folder, [folder, text] {
        platform::replaceTextFile(folder, positionFileName(), text);
    });
    if (written.wait())
        written.get();
    else
        platform::disk::waitBeforeExit(written, folder.isEmpty() ? QDir::currentPath() : folder);
}

} // namespace app
