// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace creation {

// The captions of the two number fields, which also name them in messages.
inline QString startValueCaption()
{
    return QStringLiteral("初期値");
}
inline QString countCaption()
{
    return QStringLiteral("作成数");
}

} // namespace creation
