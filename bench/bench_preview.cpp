// SPDX-License-Identifier: MIT
// The create command's preview as the user types: key presses into the name
// field of the window, which tells the plan in its tooltip on every change,
// against the same key presses into a plain QLineEdit. The preview asks the
// file system once per change, about the first folder only, and computes the
// last folder of a series without counting to it, so a count of 10^15 costs
// what a count of 120 does.

#include "bench_app.h"
#include "bench_form.h"
#include "bench_support.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kKeys = 2000; // per round: a letter, then Backspace, and again
constexpr int kRounds = 15;

// Microseconds per key press into `field`.
double typeInto(QWidget* field)
{
    const double ms = bench::millisecondsOf([&] {
        for (int i = 0; i < kKeys / 2; ++i) {
            bench::pressKey(field, Qt::Key_X, QStringLiteral("x"));
            bench::pressKey(field, Qt::Key_Backspace, QString());
        }
    });
    return ms * 1000 / kKeys;
}

struct Figures {
    std::vector<double> window;
    std::vector<double> plain;
};

Figures measure(const QString& destination, const QString& count)
{
    bench::SeriesForm window(destination, 120);
    window.text("Text3")->setText(count);
    QLineEdit plain;
    plain.setText(QStringLiteral("img"));
    plain.show();
    bench::settle();

    const QString before = window.child<QPushButton>("Command1")->toolTip();
    Figures figures;
    // Round 0 warms the code up and is not counted.
    for (int round = 0; round <= kRounds; ++round) {
        // Alternate who goes first, so that neither always meets a warmer cache.
        double w = 0;
        double p = 0;
        if (round % 2 == 0) {
            w = typeInto(window.text("Text1"));
            p = typeInto(&plain);
        } else {
            p = typeInto(&plain);
            w = typeInto(window.text("Text1"));
        }
        if (round == 0)
            continue;
        figures.window.push_back(w);
        figures.plain.push_back(p);
    }
    // The preview followed every key, back to where the keys started.
    auto* command1 = window.child<QPushButton>("Command1");
    bench::pressKey(window.text("Text1"), Qt::Key_X, QStringLiteral("x"));
    const QString typed = command1->toolTip();
    bench::pressKey(window.text("Text1"), Qt::Key_Backspace, QString());
    const QString after = command1->toolTip();
    if (!typed.contains(QStringLiteral("imgx_0001")) || after != before ||
        !after.contains(QStringLiteral("img_0001"))) {
        std::fprintf(stderr, "the preview did not follow the keys: %s / %s\n", qPrintable(typed),
                     qPrintable(after));
        std::exit(1);
    }
    return figures;
}

void reportFigures(const char* what, const Figures& figures)
{
    const double window = bench::median(figures.window);
    const double plain = bench::median(figures.plain);
    std::printf("%s: window median %.2f µs, plain QLineEdit median %.2f µs per key\n", what, window, plain);
    bench::note(std::string(what) + ", plain QLineEdit per key", plain, " µs");
    // A frame at 60 Hz is 16 667 µs; this keeps the preview below a
    // three-hundredth of one, on every key.
    bench::report(std::string(what) + ", extra time per key", window - plain, 50, " µs");
}

} // namespace

int main(int argc, char* argv[])
{
    const bench::OffscreenApplication app(argc, argv);
    const QTemporaryDir root;
    const QString destination = root.filePath(QStringLiteral("photos"));
    QDir().mkpath(destination);

    reportFigures("Preview while typing, series of 120", measure(destination, QStringLiteral("120")));
    reportFigures("Preview while typing, count 1e15", measure(destination, QStringLiteral("1e15")));
    return 0;
}
