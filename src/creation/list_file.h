// SPDX-License-Identifier: MIT
#pragma once

#include "platform/system/text_import.h"

#include <QByteArray>
#include <QString>

// Reading a list of folders from a file, as the list dialog's field takes
// it: one folder per line, levels separated by tabs.
namespace creation {

// A list has no business being larger.
constexpr qsizetype kMaxListFileBytes = 16 * 1024 * 1024;

// The text of a list file: UTF-8 with or without a byte-order mark, UTF-16
// with one, else Shift_JIS (code page 932). Sets `problem` and answers the
// empty text for data that is none of them or is binary.
[[nodiscard]] QString decodeListText(const QByteArray& bytes, QString& problem);

// CSV as RFC 4180 reads it: cells separated by commas, quoted cells with
// commas, doubled quotes and line breaks inside. Answers one line per
// record with its cells separated by tabs, or sets `problem` for a cell
// that one line cannot carry (a line break or a tab inside) or a quote
// left open.
[[nodiscard]] QString csvToLines(const QString& csv, QString& problem);

// The file at `path` as the field's text: a .csv by its cells, any other
// file line by line. Throws platform::Failure with the reason when the file
// cannot be read, is too large, or is no text. Safe to run on a worker,
// which `progress` follows and stops.
[[nodiscard]] QString readListFile(const QString& path, platform::ReadingProgress progress = {});

// The field's text as a list file of that name holds it: a .csv in UTF-8
// with a byte-order mark and CR LF, each tab a cell (quoted where it holds
// a comma, a quote or a blank at either end), so that spreadsheets on
// Windows read the Japanese right; any other file in UTF-8 as it stands.
// readListFile gives the same text back.
[[nodiscard]] QByteArray listFileBytes(const QString& path, const QString& text);

// Saves the text as listFileBytes gives it, replacing the file as a whole.
// Throws platform::Failure.
void saveListFile(const QString& path, const QString& text);

} // namespace creation
