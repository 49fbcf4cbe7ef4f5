// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// How the destination field is written. Typed text is used as it stands;
// what a handler writes ends in the native separator, so that folder paths
// are the plain concatenation of the destination and a name. The drive of a
// path and whether a folder is a root are the system's to answer
// (platform/system/volumes.h).
namespace destination {

[[nodiscard]] bool endsInSeparator(const QString& text);
// The text with the native separator at its end, added only when missing.
[[nodiscard]] QString withFinalSeparator(const QString& text);

} // namespace destination
