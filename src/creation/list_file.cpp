// SPDX-License-Identifier: MIT
#include "creation/list_file.h"

#include "creation/folder_list.h"
#include "platform/base/failure.h"
#include "platform/system/text_file.h"
#include "platform/system/text_import.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace creation {

namespace {

// Strict decoding: a byte sequence that is no character fails the text.
std::optional<QString> decodeStrictly(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // A pair cut at the end is no character either.
    if (decoder.hasError() || (!text.isEmpty() && text.back().isHighSurrogate()))
        return std::nullopt;
    return text;
}

QString binary()
{
    return QStringLiteral("テキストではないデータ（バイナリ）が含まれています。");
}

} // namespace

QString decodeListText(const QByteArray& bytes, QString& problem)
{
    problem.clear();
    std::optional<QString> text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = decodeStrictly(QStringConverter::Utf8, QByteArrayView(bytes).sliced(3));
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool little = bytes.startsWith("\xFF\xFE");
        if (bytes.size() % 2 == 0)
            text = decodeStrictly(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                                  QByteArrayView(bytes).sliced(2));
    } else if (bytes.contains('\0')) {
        // No text in the other encodings has a NUL. UTF-16 without its mark
        // shows by its zero bytes, the high bytes of Latin letters, digits
        // and line breaks: all at odd places (little-endian) or all at even.
        bool odd = false;
        bool even = false;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (bytes.at(i) == '\0')
                (i % 2 == 0 ? even : odd) = true;
        }
        if (bytes.size() % 2 != 0 || odd == even) {
            problem = binary();
            return {};
        }
        text = decodeStrictly(odd ? QStringConverter::Utf16LE : QStringConverter::Utf16BE, bytes);
        if (!text) {
            problem = QStringLiteral("UTF-16（BOM なし）と見られますが、読み取れません。");
            return {};
        }
    } else {
        text = decodeStrictly(QStringConverter::Utf8, bytes);
        if (!text)
            text = platform::decodeCp932(bytes);
    }
    if (!text) {
        problem = QStringLiteral(
            "文字コードを読み取れません。UTF-8、UTF-16（BOM 付き）、Shift_JIS のテキストにしてください。");
        return {};
    }
    for (const QChar c : std::as_const(*text)) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0x7f) {
            problem = binary();
            return {};
        }
    }
    return *text;
}

QString csvToLines(const QString& csv, QString& problem)
{
    problem.clear();
    QString lines;
    lines.reserve(csv.size());
    qsizetype record = 1; // no record spans lines here: a line break in a cell is refused
    bool quoted = false;
    bool cellStart = true;
    bool recordEmpty = true;
    const auto cannotCarry = [&](const QString& what) {
        problem = QStringLiteral("%1 行目のセルに%2が含まれています。フォルダ名には使えません。")
                      .arg(record)
                      .arg(what);
    };
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const QChar c = csv.at(i);
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < csv.size() && csv.at(i + 1) == u'"') {
                    lines += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else if (c == u'\n' || c == u'\r') {
                // A quote that no later quote closes is open, not a cell
                // with a line break.
                if (csv.indexOf(u'"', i) < 0)
                    break;
                cannotCarry(QStringLiteral("改行"));
                return {};
            } else if (c == u'\t') {
                cannotCarry(QStringLiteral("タブ"));
                return {};
            } else {
                lines += c;
            }
            continue;
        }
        if (c == u'"' && cellStart) {
            quoted = true;
            cellStart = false;
            recordEmpty = false;
        } else if (c == u',') {
            lines += u'\t';
            cellStart = true;
            recordEmpty = false;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < csv.size() && csv.at(i + 1) == u'\n')
                ++i;
            lines += u'\n';
            ++record;
            cellStart = true;
            recordEmpty = true;
        } else if (c == u'\t') {
            cannotCarry(QStringLiteral("タブ"));
            return {};
        } else {
            // A quote inside an unquoted cell is taken as it stands.
            lines += c;
            cellStart = false;
            recordEmpty = false;
        }
    }
    if (quoted) {
        problem = QStringLiteral("%1 行目の引用符（\"）が閉じていません。").arg(record);
        return {};
    }
    // The final line break ends the last record; it starts none.
    if (recordEmpty && lines.endsWith(u'\n'))
        lines.chop(1);
    return lines;
}

namespace {

bool isCsv(const QString& path)
{
    return QFileInfo(path).suffix().compare(u"csv", Qt::CaseInsensitive) == 0;
}

} // namespace

QByteArray listFileBytes(const QString& path, const QString& text)
{
    if (!isCsv(path))
        return text.toUtf8();
    QString csv;
    csv.reserve(text.size() + text.size() / 8);
    const QStringList lines = text.split(u'\n');
    for (const QString& line : lines) {
        const QStringList cells = line.split(u'\t');
        for (qsizetype c = 0; c < cells.size(); ++c) {
            if (c > 0)
                csv += u',';
            const QString& cell = cells.at(c);
            const bool quote = cell.contains(u',') || cell.contains(u'"') ||
                               (!cell.isEmpty() && (cell.front().isSpace() || cell.back().isSpace()));
            if (quote)
                csv += u'"' + QString(cell).replace(u'"', QStringLiteral("\"\"")) + u'"';
            else
                csv += cell;
        }
        csv += QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + csv.toUtf8();
}

void saveListFile(const QString& path, const QString& text)
{
    const QFileInfo file(path);
    platform::replaceTextFile(file.path(), file.fileName(), listFileBytes(path, text));
}

namespace {

// Lines that are not blank: each names a folder at least.
qsizetype namingLines(const QString& lines)
{
    qsizetype count = 0;
    bool named = false;
    for (const QChar c : lines) {
        if (c == u'\n') {
            count += named ? 1 : 0;
            named = false;
        } else if (!c.isSpace()) {
            named = true;
        }
    }
    return count + (named ? 1 : 0);
}

} // namespace

QString readListFile(const QString& path, platform::ReadingProgress progress)
{
    const QByteArray bytes = platform::readWholeFile(path, kMaxListFileBytes, progress);
    const QString operation = QStringLiteral("一覧の読み込み");
    QString problem;
    const QString text = decodeListText(bytes, problem);
    if (!problem.isEmpty())
        throw platform::Failure(operation, path, problem);
    QString lines;
    if (!isCsv(path)) {
        lines = text;
        lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        lines.replace(u'\r', u'\n');
        if (lines.endsWith(u'\n'))
            lines.chop(1);
    } else {
        lines = csvToLines(text, problem);
        if (!problem.isEmpty())
            throw platform::Failure(operation, path, problem);
    }
    // More lines than a list may make folders are refused before the field
    // takes them, which would cost far more than the file.
    if (const qsizetype count = namingLines(lines); count > kMostListFolders)
        throw platform::Failure(operation, path,
                                QStringLiteral("%1 行あります。一覧から作成できるのは %2 個までです。")
                                    .arg(count)
                                    .arg(kMostListFolders));
    return lines;
}

} // namespace creation
