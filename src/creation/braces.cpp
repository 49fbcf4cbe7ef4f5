// SPDX-License-Identifier: MIT
#include "creation/braces.h"

#include <vector>

namespace creation {

namespace {

// One pair of braces: where it stands, and what it gives.
struct Group {
    qsizetype begin = 0; // the opening brace
    qsizetype end = 0;   // past the closing brace
    QStringList alternatives;
    // A range, formed only when expanded.
    bool range = false;
    bool letters = false;
    qint64 from = 0;
    qint64 to = 0;
    qint64 step = 1;
    int width = 0;
    [[nodiscard]] qsizetype count() const
    {
        return range ? qsizetype((from <= to ? to - from : from - to) / step + 1) : alternatives.size();
    }
    [[nodiscard]] QString at(qsizetype index) const
    {
        if (!range)
            return alternatives.at(index);
        const qint64 value = from <= to ? from + index * step : from - index * step;
        if (letters)
            return QString(QChar(char16_t(value)));
        QString digits = QString::number(value < 0 ? -value : value);
        const int wanted = width - (value < 0 ? 1 : 0);
        if (digits.size() < wanted)
            digits.prepend(QString(wanted - digits.size(), u'0'));
        return value < 0 ? u'-' + digits : digits;
    }
};

std::optional<qint64> wholeNumber(const QString& text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // Only plain digits, with a sign at most: no blanks, no plus.
    if (!ok || text.isEmpty() || text.front() == u'+' || text.front().isSpace() || text.back().isSpace())
        return std::nullopt;
    if (value > 1'000'000'000'000LL || value < -1'000'000'000'000LL)
        return std::nullopt;
    return value;
}

bool zeroFilled(const QString& end)
{
    const qsizetype digits = end.startsWith(u'-') ? 1 : 0;
    return end.size() > digits + 1 && end.at(digits) == u'0';
}

// What "a..b" or "a..b..s" inside braces gives, if it is a range.
bool readRange(const QString& inside, Group& group)
{
    const QStringList parts = inside.split(QStringLiteral(".."));
    if (parts.size() != 2 && parts.size() != 3)
        return false;
    qint64 step = 1;
    if (parts.size() == 3) {
        const std::optional<qint64> given = wholeNumber(parts.at(2));
        if (!given || *given == 0)
            return false;
        step = *given < 0 ? -*given : *given;
    }
    group.step = step;
    const std::optional<qint64> from = wholeNumber(parts.at(0));
    const std::optional<qint64> to = wholeNumber(parts.at(1));
    if (from && to) {
        group.from = *from;
        group.to = *to;
        if (zeroFilled(parts.at(0)) || zeroFilled(parts.at(1)))
            group.width = int(std::max(parts.at(0).size(), parts.at(1).size()));
        group.range = true;
        return true;
    }
    const auto letter = [](const QString& text) {
        return text.size() == 1 && text.front().unicode() < 0x80 && text.front().isLetter();
    };
    if (letter(parts.at(0)) && letter(parts.at(1))) {
        group.from = parts.at(0).front().unicode();
        group.to = parts.at(1).front().unicode();
        group.range = true;
        group.letters = true;
        return true;
    }
    return false;
}

// The pairs of braces that expand, left to right. Braces inside a pair are
// taken as they stand.
std::vector<Group> groupsOf(const QString& text)
{
    std::vector<Group> groups;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i) != u'{') {
            ++i;
            continue;
        }
        qsizetype close = i + 1;
        while (close < text.size() && text.at(close) != u'}' && text.at(close) != u'{')
            ++close;
        if (close >= text.size() || text.at(close) == u'{') {
            i = close;
            continue;
        }
        Group group;
        group.begin = i;
        group.end = close + 1;
        const QString inside = text.mid(i + 1, close - i - 1);
        if (inside.contains(u','))
            group.alternatives = inside.split(u',');
        if (!group.alternatives.isEmpty() || readRange(inside, group))
            groups.push_back(std::move(group));
        i = close + 1;
    }
    return groups;
}

} // namespace

double braceCount(const QString& text)
{
    double count = 1;
    for (const Group& group : groupsOf(text))
        count *= double(group.count());
    return count;
}

QStringList expandBraces(const QString& text)
{
    const std::vector<Group> groups = groupsOf(text);
    QStringList results{QString()};
    qsizetype done = 0;
    for (const Group& group : groups) {
        const QString before = text.mid(done, group.begin - done);
        QStringList next;
        next.reserve(results.size() * group.count());
        for (const QString& start : std::as_const(results)) {
            for (qsizetype k = 0; k < group.count(); ++k)
                next.append(start + before + group.at(k));
        }
        results = std::move(next);
        done = group.end;
    }
    const QString rest = text.mid(done);
    for (QString& result : results)
        result += rest;
    return results;
}

} // namespace creation
