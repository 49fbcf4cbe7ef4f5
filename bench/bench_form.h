// SPDX-License-Identifier: MIT
#pragma once

// A shown window over the test fakes, set up for a numbered series, as the
// series and history benchmarks drive it.

#include "support/fakes.h"

#include "platform/controls/check_box.h"
#include "platform/controls/sorted_list_box.h"
#include "platform/controls/text_box.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>

namespace bench {

// Lets the window run its delayed layouts and repaints, as the event loop
// would right after a handler returns.
inline void settle()
{
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// One key pressed and released on `widget`, as typing sends it.
inline void pressKey(QWidget* widget, int key, const QString& text)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &up);
}

// Ends the benchmark unless the window listed `count` folders without a
// message: a figure for work that failed would mean nothing.
inline void expectMade(const FormFixture& window, int count)
{
    const auto* list = window.child<platform::SortedListBox>("List1");
    if (list->listCount() != count || !window.messages.shown.isEmpty()) {
        std::fprintf(stderr, "the window made %d folders, with %d messages\n", list->listCount(),
                     int(window.messages.shown.size()));
        std::exit(1);
    }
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
