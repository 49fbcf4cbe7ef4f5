// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Ranges and alternatives in braces, as a shell writes them: {01..12}
// (zero-filled to the width of the wider end), {1..31..2} (with a step),
// {a..e}, {東京,大阪,福岡}, several in one text. A pair of braces with
// neither a comma nor a range in it stays as it is ({draft}).
namespace creation {

// How many texts `text` expands to, without forming them.
[[nodiscard]] double braceCount(const QString& text);

// The texts `text` expands to, in the shell's order. Call only when
// braceCount is within what the caller takes.
[[nodiscard]] QStringList expandBraces(const QString& text);

} // namespace creation
