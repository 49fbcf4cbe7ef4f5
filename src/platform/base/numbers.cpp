// SPDX-License-Identifier: MIT
#include "platform/base/numbers.h"

#include "platform/base/failure.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace platform {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A Japanese input method in its usual mode types full-width forms. Those of
// the characters of a number read as the characters themselves, as the
// compatibility normalisation maps them; no other character is mapped.
QChar fromFullWidth(QChar c)
{
    const char16_t u = c.unicode();
    const bool numberForm = (u >= u'\uFF10' && u <= u'\uFF19') || u == u'\uFF0B' || u == u'\uFF0D' ||
                            u == u'\uFF0E' || u == u'\uFF45' || u == u'\uFF25';
    return numberForm ? QChar(char16_t(u - 0xFEE0)) : c;
}

[[noreturn]] void notANumber(QStringView text)
{
    throw Failure(QStringLiteral("数値への変換"), QString(),
                  QStringLiteral("「%1」は数値ではありません。").arg(text.toString()));
}

// Whether a well-formed number text (digits, ".", "e" and exponent) lies
// below 1 in magnitude, judged from where its first significant digit stands.
bool isTinyMagnitude(const std::string& ascii)
{
    const auto e = ascii.find('e');
    long long exponent = 0;
    if (e != std::string::npos) {
        const char* first = ascii.data() + e + 1;
        if (*first == '+')
            ++first;
        const auto [rest, error] = std::from_chars(first, ascii.data() + ascii.size(), exponent);
        if (error == std::errc::result_out_of_range)
            return *first == '-';
        (void)rest;
    }
    const std::string mantissa = ascii.substr(0, e);
    const auto point = mantissa.find('.');
    const auto integerDigits = static_cast<long long>(point == std::string::npos ? mantissa.size() : point);
    const auto significant = mantissa.find_first_not_of("0.");
    if (significant == std::string::npos)
        return true;
    long long position = static_cast<long long>(significant);
    if (point != std::string::npos && significant > point)
        --position;
    // Compared this way round, an exponent near the limits of long long
    // cannot overflow: both other terms are bounded by the text's length.
    return exponent <= position - integerDigits;
}

} // namespace

double TextToNumber(QStringView text)
{
    QString halfWidth;
    QStringView plain = text;
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return fromFullWidth(c) != c; })) {
        halfWidth = text.toString();
        for (QChar& c : halfWidth)
            c = fromFullWidth(c);
        plain = halfWidth;
    }
    qsizetype begin = 0;
    qsizetype end = plain.size();
    while (begin < end && isBlank(plain[begin]))
        ++begin;
    while (end > begin && isBlank(plain[end - 1]))
        --end;

    // Check the grammar ourselves: from_chars would also take "inf", "nan"
    // and hexadecimal forms, which are no numbers to a user.
    std::string ascii;
    ascii.reserve(std::size_t(end - begin));
    qsizetype i = begin;
    bool negative = false;
    if (i < end && (plain[i] == u'+' || plain[i] == u'-')) {
        negative = plain[i] == u'-';
        ++i;
    }
    int mantissaDigits = 0;
    while (i < end && isDigit(plain[i])) {
        ascii += char(plain[i].unicode());
        ++i;
        ++mantissaDigits;
    }
    if (i < end && plain[i] == u'.') {
        ascii += '.';
        ++i;
        while (i < end && isDigit(plain[i])) {
            ascii += char(plain[i].unicode());
            ++i;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        notANumber(text);
    if (i < end && (plain[i] == u'e' || plain[i] == u'E')) {
        ascii += 'e';
        ++i;
        if (i < end && (plain[i] == u'+' || plain[i] == u'-')) {
            ascii += char(plain[i].unicode());
            ++i;
        }
        int exponentDigits = 0;
        while (i < end && isDigit(plain[i])) {
            ascii += char(plain[i].unicode());
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            notANumber(text);
    }
    if (i != end)
        notANumber(text);

    double value = 0;
    const auto [rest, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (error == std::errc::result_out_of_range) {
        // from_chars leaves the value alone on both overflow and underflow.
        // A tiny number is an ordinary 0; a huge one is no usable value.
        if (!isTinyMagnitude(ascii))
            throw Failure(QStringLiteral("数値への変換"), QString(),
                          QStringLiteral("「%1」は大きすぎます。").arg(text.toString()));
        value = 0;
    } else if (error != std::errc() || rest != ascii.data() + ascii.size()) {
        notANumber(text);
    }
    return negative ? -value : value;
}

QString NumberToText(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // also for -0
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<long long>(value));
    // 'g' drops trailing zeros and switches to an exponent only outside the
    // range where 15 significant digits can be written plainly.
    QString text = QString::number(value, 'g', 15);
    return text.toUpper();
}

} // namespace platform
