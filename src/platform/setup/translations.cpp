// SPDX-License-Identifier: MIT
#include "platform/setup/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

void useJapaneseQtTexts(QCoreApplication& app)
{
    // Installing a translator doesn't hand over ownership, so the application is its parent and
    // keeps it alive while texts are looked up.
    auto* qtTexts = new QTranslator(&app);
    if (qtTexts->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexts);
}

} // namespace platform
