// SPDX-License-Identifier: MIT
#pragma once

// What the fuzzers hold the parsers to, written apart from the parsers: the
// number grammar as a table of states, and a reference value from strtod.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace fuzz {

[[noreturn]] inline void fail(const char* what, std::string_view input)
{
    std::fprintf(stderr, "%s: \"%.*s\"\n", what, int(input.size() > 200 ? 200 : input.size()), input.data());
    std::abort();
}

// The full-width digits, signs, point and "e" of Japanese input methods
// stand for their ASCII forms (their compatibility decomposition); no other
// character stands for anything.
template <typename Char> Char asciiForm(Char c)
{
    if constexpr (sizeof(Char) > 1) {
        const auto u = static_cast<unsigned long>(c);
        if ((u >= 0xFF10 && u <= 0xFF19) || u == 0xFF0B || u == 0xFF0D || u == 0xFF0E || u == 0xFF25 ||
            u == 0xFF45)
            return Char(u - 0xFEE0);
    }
    return c;
}

// Blanks (space, tab) around; a sign; digits with an optional "." (at least
// one digit in all); an optional exponent "e" or "E", a sign and digits.
// Returns the text in ASCII without its blanks when it matches.
template <typename Char> std::optional<std::string> matchNumber(std::basic_string_view<Char> text)
{
    enum State { Start, Sign, Whole, PointFirst, Fraction, E, ESign, EDigits, Trailing, Reject };
    constexpr bool accepting[] = {false, false, true, false, true, false, false, true, true, false};
    State state = Start;
    std::string ascii;
    for (const Char raw : text) {
        const Char c = asciiForm(raw);
        const bool blank = c == Char(' ') || c == Char('\t');
        const bool digit = c >= Char('0') && c <= Char('9');
        const bool sign = c == Char('+') || c == Char('-');
        const bool point = c == Char('.');
        const bool e = c == Char('e') || c == Char('E');
        State next = Reject;
        switch (state) {
        case Start:
            next = blank ? Start : sign ? Sign : digit ? Whole : point ? PointFirst : Reject;
            break;
        case Sign:
            next = digit ? Whole : point ? PointFirst : Reject;
            break;
        case Whole:
            next = digit ? Whole : point ? Fraction : e ? E : blank ? Trailing : Reject;
            break;
        case PointFirst:
            next = digit ? Fraction : Reject;
            break;
        case Fraction:
            next = digit ? Fraction : e ? E : blank ? Trailing : Reject;
            break;
        case E:
            next = sign ? ESign : digit ? EDigits : Reject;
            break;
        case ESign:
        case EDigits:
            next = digit ? EDigits : blank && state == EDigits ? Trailing : Reject;
            break;
        case Trailing:
            next = blank ? Trailing : Reject;
            break;
        case Reject:
            break;
        }
        if (next == Reject)
            return std::nullopt;
        if (!blank)
            ascii += char(c);
        state = next;
    }
    if (!accepting[state])
        return std::nullopt;
    return ascii;
}

// The value of a text that matchNumber accepted, correctly rounded; infinite
// when it lies beyond the doubles. The fuzzers never set a locale, so strtod
// reads "." as the decimal point.
inline double referenceValue(const std::string& ascii)
{
    return std::strtod(ascii.c_str(), nullptr);
}

} // namespace fuzz
