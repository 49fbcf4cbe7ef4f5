// SPDX-License-Identifier: MIT
#include "destination/destination_rules.h"

#include <QDir>

namespace destination {

bool endsInSeparator(const QString& text)
{
    return text.endsWith(QDir::separator());
}

// Applying it twice changes nothing more. The empty text becomes a lone separator, which names a
// root.
QString withFinalSeparator(const QString& text)
{
    return endsInSeparator(text) ? text : text + QDir::separator();
}

} // namespace destination
