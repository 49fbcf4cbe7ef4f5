// SPDX-License-Identifier: MIT
// parseWindowPosition on any file content: it never crashes and reads exactly
// what the file format allows; what formatWindowPosition writes is one line
// that reads back to the same values, to seven significant digits.

#include "number_grammar.h"

#include "app/window_position.h"
#include "platform/base/failure.h"
#include "platform/controls/twips.h"

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

std::optional<app::WindowPosition> read(QByteArrayView content)
{
    try {
        return app::parseWindowPosition(content);
    } catch (const platform::Failure&) {
        return std::nullopt;
    }
}

// One value as the format has it: blanks skipped; the value runs to a comma,
// a CR, an LF or the end; a CR LF pair ends it as one line end; empty reads 0.
std::optional<float> referenceValue(std::string_view content, std::size_t& pos)
{
    while (pos < content.size() && (content[pos] == ' ' || content[pos] == '\t'))
        ++pos;
    if (pos == content.size())
        return std::nullopt; // the second value is missing
    const std::size_t end = std::min(content.find_first_of(",\r\n", pos), content.size());
    const std::string_view token = content.substr(pos, end - pos);
    pos = end;
    if (pos < content.size())
        pos += content.compare(pos, 2, "\r\n") == 0 ? 2 : 1;
    if (token.empty())
        return 0.0f;
    const std::optional<std::string> number = fuzz::matchNumber(token);
    if (!number)
        return std::nullopt;
    const double value = fuzz::referenceValue(*number);
    if (!(std::fabs(value) <= double(FLT_MAX)))
        return std::nullopt;
    return float(value);
}

std::optional<app::WindowPosition> reference(std::string_view content)
{
    std::size_t pos = 0;
    const std::optional<float> top = referenceValue(content, pos);
    if (!top)
        return std::nullopt;
    const std::optional<float> left = referenceValue(content, pos);
    if (!left)
        return std::nullopt;
    return app::WindowPosition{*top, *left};
}

// Every float is a place the window may be put: in pixels it is the
// rounded figure (96 dpi without a screen) where that is within reach, and
// the farthest figure past it, never one wrapped round into the screen.
void checkPixels(float twips, std::string_view input)
{
    const int pixels = platform::twipsToPixels(double(twips));
    const double exact = std::round(double(twips) * 96 / platform::kTwipsPerInch);
    const double bound = platform::kFarthestPixels;
    if (double(pixels) != std::clamp(exact, -bound, bound))
        fuzz::fail("converted a position to other pixels than it names", input);
}

bool same(app::WindowPosition a, app::WindowPosition b)
{
    return a.top == b.top && a.left == b.left;
}

// A written value reads back exactly when it is whole and below 10^7 (all
// that real window positions are), else within seven significant digits.
bool closeEnough(float value, float readBack)
{
    if (value == std::trunc(value) && std::fabs(value) < 1e7f)
        return readBack == value;
    return std::fabs(double(readBack) - double(value)) <= 6e-7 * std::fabs(double(value));
}

void check(std::string_view input)
{
    const std::optional<app::WindowPosition> position =
        read(QByteArrayView(input.data(), qsizetype(input.size())));
    const std::optional<app::WindowPosition> expected = reference(input);
    if (position.has_value() != expected.has_value())
        fuzz::fail(position ? "read a file the format does not allow" : "rejected a well-formed file", input);
    if (!position)
        return;
    if (!same(*position, *expected))
        fuzz::fail("read other values than the format gives", input);
    checkPixels(position->top, input);
    checkPixels(position->left, input);

    const QByteArray written = app::formatWindowPosition(*position);
    const std::string_view text(written.constData(), std::size_t(written.size()));
    if (!text.ends_with("\r\n") || std::count(text.begin(), text.end(), ',') != 1 ||
        text.find_first_of("\r\n") != text.size() - 2)
        fuzz::fail("wrote no single line \"top,left\" CR LF", text);
    const std::optional<app::WindowPosition> again = read(written);
    if (!again)
        fuzz::fail("cannot read what it wrote", text);
    if (!closeEnough(position->top, again->top) || !closeEnough(position->left, again->left))
        fuzz::fail("wrote a value that reads back too far from it", text);
    // Seven digits cannot name every float: just below a power of ten the
    // float read back may print with other digits once (1e+28 reads as
    // 9.9999994e27, which prints as 9.999999e+27). From the second writing
    // on, text and floats stay the same.
    const std::optional<app::WindowPosition> second = read(app::formatWindowPosition(*again));
    if (!second)
        fuzz::fail("cannot read what it wrote", text);
    const QByteArray settled = app::formatWindowPosition(*second);
    const std::optional<app::WindowPosition> third = read(settled);
    if (!third || !same(*third, *second) || app::formatWindowPosition(*third) != settled)
        fuzz::fail("writing and reading again keeps changing the values", text);
}

} // namespace

// Contents far longer than the fuzzer makes, checked once at the start.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const std::string many(1'000'000, '3');
    const std::string blanks(1'000'000, ' ');
    for (const std::string& content :
         {many + ",2\r\n", "1," + blanks + "2", blanks, "0." + many + ",-" + many,
          std::string(1'000'000, ','), std::string(1'000'000, '\0')})
        check(content);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    check(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
