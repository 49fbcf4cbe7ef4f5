// SPDX-License-Identifier: MIT
#include "creation/list_file.h"

#include "platform/base/failure.h"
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
    if (decoder.hasError())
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
        // No text in these encodings has a NUL; UTF-16 without its mark is
        // not guessed at.
        problem = binary();
        return {};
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

QString readListFile(const QString& path)
{
    const QByteArray bytes = platform::readWholeFile(path, kMaxListFileBytes);
    const QString operation = QStringLiteral("一覧の読み込み");
    QString problem;
    const QString text = decodeListText(bytes, problem);
    if (!problem.isEmpty())
        throw platform::Failure(operation, path, problem);
    if (QFileInfo(path).suffix().compare(u"csv", Qt::CaseInsensitive) != 0) {
        QString lines = text;
        lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        lines.replace(u'\r', u'\n');
        if (lines.endsWith(u'\n'))
            lines.chop(1);
        return lines;
    }
    const QString lines = csvToLines(text, problem);
    if (!problem.isEmpty())
        throw platform::Failure(operation, path, problem);
    return lines;
}

} // namespace creation
