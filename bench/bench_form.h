// SPDX-License-Identifier: MIT
#pragma once

// A shown window over the test fakes, set up for a numbered series, as the
// series and history benchmarks drive it.

#include "support/fakes.h"

#include "platform/controls/check_box.h"
#include "platform/controls/text_box.h"

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>

namespace bench {

// Lets the window run its delayed layouts and repaints, as the event loop
// would right after a handler returns.
inline void settle()
{
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

struct SeriesForm : FormFixture {
    // Options on, name "img", suffix "_", start 1, zero fill: the series
    // destination/img_0001 ... img_<count>.
    SeriesForm(const QString& destination, int count)
    {
        child<platform::CheckBox>("Check1")->setValue(1);
        child<platform::CheckBox>("Check3")->setValue(1);
        text("Text4")->setText(QDir::toNativeSeparators(destination) + QDir::separator());
        text("Text1")->setText(QStringLiteral("img"));
        text("Text6")->setText(QStringLiteral("_"));
        text("Text2")->setText(QStringLiteral("1"));
        text("Text3")->setText(QString::number(count));
        form->show();
        settle();
    }

    [[nodiscard]] platform::TextBox* text(const char* name) const { return child<platform::TextBox>(name); }
    void press(const char* button) const { child<QPushButton>(button)->click(); }
};

} // namespace bench
