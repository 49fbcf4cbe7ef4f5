// SPDX-License-Identifier: MIT
// Folders from a list: 10 000 folders made through the list dialog against
// the same folders made by mkdir(2) in a plain loop, and the time the
// preview adds to each key in a list of 10 000 lines.

#include "bench_app.h"
#include "bench_form.h"
#include "bench_support.h"

#include "app/list_dialog.h"
#include "platform/controls/menu_item.h"
#include "platform/controls/sorted_list_box.h"

#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kGroups = 100;
constexpr int kItems = 99; // per group: 100 + 100 * 99 = 10 000 folders
constexpr int kFolders = kGroups * (kItems + 1);
constexpr int kRounds = 15;
// Counts both keys of a pair, so one call of typeInto sends 200 letters and 200 Backspaces and
// leaves the text as it was. Keep it even: the loop runs kKeys / 2 times, while the time is
// divided by kKeys.
constexpr int kKeys = 400;

// An outline as a spreadsheet gives it: a group and its first item on one
// row, each further item on a row with an empty first cell.
QString outline()
{
    QStringList lines;
    for (int g = 0; g < kGroups; ++g) {
        for (int i = 0; i < kItems; ++i) {
            const QString item = QStringLiteral("i%1").arg(i, 3, 10, QChar(u'0'));
            // Group 3 starts with "g003", a tab and "i000"; its next row is a tab and "i001". With
            // the first item sharing the group's row, 100 groups of 99 items give 9900 lines for
            // 10 000 folders.
            lines.append((i == 0 ? QStringLiteral("g%1").arg(g, 3, 10, QChar(u'0')) : QString()) + u'\t' +
                         item);
        }
    }
    // No line break follows the last row, so the end of the text lies right after "i098", where
    // measurePreview types its final key.
    return lines.join(u'\n');
}

struct ListForm : FormFixture {
    explicit ListForm(const QString& destination)
    {
        form->findChild<QLineEdit*>(QStringLiteral("Text4"))
            ->setText(QDir::toNativeSeparators(destination) + QDir::separator());
        form->show();
        bench::settle();
    }
    // The scripts passed in capture locals of the caller by reference, and the callers use the
    // results as soon as this returns, so a script has to run within the trigger.
    void open(std::function<void(app::ListDialog&)> script)
    {
        listDialogs.script = std::move(script);
        child<platform::MenuItem>("m13")->trigger();
    }
};

// Milliseconds from the press of the create button until the window has settled. The clock starts
// inside the script and stops after open returns, so closing the dialog counts but filling in the
// list does not.
double throughWindow(const QString& destination, const QString& lines)
{
    QDir().mkpath(destination);
    ListForm window(destination);
    bench::Clock::time_point start;
    window.open([&](app::ListDialog& dialog) {
        dialog.setListText(lines);
        // The list was typed or pasted well before 作成 is pressed.
        bench::settle();
        start = bench::Clock::now();
        dialog.findChild<QPushButton*>(QStringLiteral("listCreate"))->click();
    });
    bench::settle();
    const double ms = std::chrono::duration<double, std::milli>(bench::Clock::now() - start).count();
    bench::expectMade(window, kFolders);
    return ms;
}

double throughMkdir(const QString& destination)
{
    QDir().mkpath(destination);
    // Encoded before the clock starts, leaving only the formatting of paths and the mkdir calls in
    // the measured time.
    const QByteArray base = QFile::encodeName(destination);
    // Failures are only counted inside the loop and reported once the clock has stopped.
    int failures = 0;
    const double ms = bench::millisecondsOf([&] {
        char path[4096];
        for (int g = 0; g < kGroups; ++g) {
            // The group comes before its items, as mkdir(2) makes one level at a time. The names
            // match those of outline(): g = 3, i = 7 gives g003/i007.
            std::snprintf(path, sizeof path, "%s/g%03d", base.constData(), g);
            if (::mkdir(path, 0777) != 0)
                ++failures;
            for (int i = 0; i < kItems; ++i) {
                std::snprintf(path, sizeof path, "%s/g%03d/i%03d", base.constData(), g, i);
                if (::mkdir(path, 0777) != 0)
                    ++failures;
            }
        }
    });
    if (failures != 0) {
        std::fprintf(stderr, "mkdir failed %d times\n", failures);
        std::exit(1);
    }
    return ms;
}

// Microseconds per key typed at the end of the middle line of `field`.
double typeInto(QPlainTextEdit* field)
{
    // Blocks count from 0: with 9900 lines this is block 4950, the first row of group 50, so the
    // letter turns "i000" into "i000x" until Backspace removes it.
    QTextCursor cursor(field->document()->findBlockByNumber(field->document()->blockCount() / 2));
    cursor.movePosition(QTextCursor::EndOfBlock);
    field->setTextCursor(cursor);
    const double ms = bench::millisecondsOf([&] {
        for (int i = 0; i < kKeys / 2; ++i) {
            bench::pressKey(field, Qt::Key_X, QStringLiteral("x"));
            bench::pressKey(field, Qt::Key_Backspace, QString());
        }
    });
    // Milliseconds per call to microseconds per key: 20 ms over 400 keys is 50 µs. Events are not
    // processed between keys, so work a key posts for later is not in this figure.
    return ms * 1000 / kKeys;
}

void measurePreview(const QString& destination, const QString& lines)
{
    QDir().mkpath(destination);
    ListForm window(destination);
    std::vector<double> dialogKeys;
    std::vector<double> plainKeys;
    double fill = 0;
    window.open([&](app::ListDialog& dialog) {
        fill = bench::millisecondsOf([&] { dialog.setListText(lines); });
        QPlainTextEdit plain;
        // The plain field gets the same text and the dialog field's size, so that the difference
        // between the two comes from the dialog and not from the amount of text shown.
        plain.setLineWrapMode(QPlainTextEdit::NoWrap);
        plain.setPlainText(lines);
        plain.resize(dialog.listField()->size());
        plain.show();
        bench::settle();
        QPlainTextEdit* field = dialog.listField();
        for (int round = 0; round <= kRounds; ++round) {
            double d = 0;
            double p = 0;
            if (round % 2 == 0) {
                d = typeInto(field);
                p = typeInto(&plain);
            } else {
                p = typeInto(&plain);
                d = typeInto(field);
            }
            bench::settle();
            if (round == 0)
                continue;
            dialogKeys.push_back(d);
            plainKeys.push_back(p);
        }
        // The preview followed the keys: a key on the last line shows there.
        QTextCursor end(field->document());
        end.movePosition(QTextCursor::End);
        field->setTextCursor(end);
        bench::pressKey(field, Qt::Key_Y, QStringLiteral("y"));
        // Read straight after the key, with no settle between: typeInto times only what happens
        // while a key is handled, so a preview updated later would escape the measurement.
        const QString shown = dialog.previewField()->toPlainText();
        // The extra letter renames the last item and adds none, so the total has to stay at 10
        // 000.
        if (!shown.contains(QStringLiteral("作成するフォルダ: %1 個").arg(kFolders)) ||
            !shown.contains(QStringLiteral("i098y"))) {
            std::fprintf(stderr, "the preview did not follow the keys:\n%s\n", qPrintable(shown));
            std::exit(1);
        }
        // Ends the dialog without creating anything; only the typing is measured here.
        dialog.reject();
    });
    const double extra = bench::median(dialogKeys) - bench::median(plainKeys);
    std::printf("list of %d lines: dialog median %.1f µs, plain QPlainTextEdit median %.1f µs per key; "
                "the list filled in %.1f ms\n",
                kFolders - kGroups, bench::median(dialogKeys), bench::median(plainKeys), fill);
    bench::note("List preview, filling a list of 9900 lines", fill, " ms");
    // The medians are in microseconds and the figure is in milliseconds: 250 µs extra is reported
    // as 0.25.
    bench::report("List preview of 9900 lines, extra time per key", extra / 1000, 1.0, " ms");
}

} // namespace

int main(int argc, char* argv[])
{
    const bench::OffscreenApplication app(argc, argv);
    const QTemporaryDir root;
    const QString lines = outline();

    std::vector<double> window;
    std::vector<double> plain;
    // Round 0 warms the file system and the code up and is not counted.
    for (int round = 0; round <= kRounds; ++round) {
        // Each round gets folders of its own, since mkdir(2) fails on a name that already exists.
        const QString windowDir = root.filePath(QStringLiteral("window%1").arg(round));
        const QString plainDir = root.filePath(QStringLiteral("plain%1").arg(round));
        double w = 0;
        double p = 0;
        if (round % 2 == 0) {
            w = throughWindow(windowDir, lines);
            p = throughMkdir(plainDir);
        } else {
            p = throughMkdir(plainDir);
            w = throughWindow(windowDir, lines);
        }
        // Both trees go outside the timed parts and before the next round, so folders do not pile
        // up from round to round.
        QDir(windowDir).removeRecursively();
        QDir(plainDir).removeRecursively();
        if (round == 0)
            continue;
        window.push_back(w);
        plain.push_back(p);
    }
    std::printf("list of %d folders in %d rounds: window median %.1f ms, least %.1f ms; "
                "mkdir(2) loop median %.1f ms, least %.1f ms\n",
                kFolders, kRounds, bench::median(window), bench::minimum(window), bench::median(plain),
                bench::minimum(plain));
    // A ratio of medians, so one slow round hardly moves it: 105 ms against 100 ms gives 1.05.
    bench::report("List of 10 000 folders, window / mkdir(2) loop",
                  bench::median(window) / bench::median(plain), 1.10);

    measurePreview(root.filePath(QStringLiteral("preview")), lines);
    return 0;
}
