// SPDX-License-Identifier: MIT
// platform::TextToNumber on any text: it never crashes, accepts exactly the
// texts of the number grammar with their correctly rounded value, and what
// NumberToText prints of a value reads back and prints again to the same text.

#include "number_grammar.h"

#include "platform/base/failure.h"
#include "platform/base/numbers.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The largest double whose 15 significant digits still read as a double:
// above it NumberToText rounds up to 1.79769313486232E+308, which is too large.
constexpr double kLargestPrintable = 1.797693134862315e308;

std::optional<double> read(QStringView text)
{
    try {
        return platform::TextToNumber(text);
    } catch (const platform::Failure&) {
        return std::nullopt;
    }
}

void checkRoundTrip(double value, std::string_view input)
{
    const QString printed = platform::NumberToText(value);
    const std::string ascii = printed.toStdString();
    if (printed == u"-0" || !fuzz::matchNumber(std::string_view(ascii)))
        fuzz::fail("NumberToText printed no number", ascii);
    const std::optional<double> again = read(printed);
    if (!again) {
        if (std::fabs(value) < kLargestPrintable)
            fuzz::fail("NumberToText printed a number that TextToNumber rejects", ascii);
        return;
    }
    // Fifteen significant digits: the text is that close to the value, and
    // the double it reads back as prints the same again.
    if (std::fabs(*again - value) > 5.2e-15 * std::fabs(value))
        fuzz::fail("NumberToText printed too few digits", input);
    if (platform::NumberToText(*again) != printed)
        fuzz::fail("print, read and print again changed the text", input);
}

template <typename Char>
void check(std::basic_string_view<Char> text, QStringView view, std::string_view input)
{
    const std::optional<std::string> grammar = fuzz::matchNumber(text);
    const std::optional<double> value = read(view);
    if (!grammar) {
        if (value)
            fuzz::fail("accepted a text outside the number grammar", input);
        return;
    }
    const double expected = fuzz::referenceValue(*grammar);
    if (std::isinf(expected)) {
        if (value)
            fuzz::fail("accepted a number beyond the doubles", input);
        return;
    }
    if (!value)
        fuzz::fail("rejected a well-formed number", input);
    if (*value != expected || std::signbit(*value) != std::signbit(expected))
        fuzz::fail("read a number to another value than strtod", input);
    checkRoundTrip(*value, input);
}

} // namespace

// Texts far longer than the fuzzer makes, checked once at the start: a
// million digits in each part of a number, and a million blanks.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const std::string many(1'000'000, '7');
    const std::string blanks(1'000'000, ' ');
    for (const std::string& text : {many, "0." + many, "-." + many + "e-9", "1e" + many, "1e-" + many,
                                    blanks + "5" + blanks, many + "x", blanks}) {
        check(std::string_view(text), QString::fromLatin1(text.data(), qsizetype(text.size())), text);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // Each byte one character: NULs and Latin-1 letters among the digits.
    const QString latin1 = QString::fromLatin1(input.data(), qsizetype(size));
    check(std::string_view(input), latin1, input);

    // Byte pairs as UTF-16: any character, unpaired surrogates too.
    std::u16string wide(size / 2, u'\0');
    std::memcpy(wide.data(), data, wide.size() * sizeof(char16_t));
    check(std::u16string_view(wide), QStringView(wide), input);
    return 0;
}
