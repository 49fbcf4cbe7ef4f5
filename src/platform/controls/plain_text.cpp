// SPDX-License-Identifier: MIT
#include "platform/controls/plain_text.h"

#include <QString>
#include <QTextDocument>

namespace platform {

QString plainToolTip(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    // Kept on its lines, as a plain tooltip would be.
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap);
}

} // namespace platform
