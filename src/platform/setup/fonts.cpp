// SPDX-License-Identifier: MIT
#include "platform/setup/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include <algorithm>

namespace platform {

QFont designFont(const QStringList& designFamilies, double pointSize)
{
    const QStringList linuxFonts = {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"),
                                    QStringLiteral("IPAGothic")};
    QFont font;
#ifdef Q_OS_WIN
    font.setFamilies(designFamilies + linuxFonts);
#else
    font.setFamilies(linuxFonts + designFamilies);
#endif
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    // Each of these fonts has every character of the window's fixed
    // captions, so none needs fallback fonts, whose search is a noticeable
    // part of the start-up. Where none is installed, fallbacks fill in.
    const QStringList wanted = font.families();
    if (std::any_of(wanted.cbegin(), wanted.cend(),
                    [](const QString& family) { return QFontDatabase::hasFamily(family); }))
        font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

} // namespace platform
