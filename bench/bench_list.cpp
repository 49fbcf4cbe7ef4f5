// SPDX-License-Identifier: MIT
// Folders from a list: 10 000 folders made through the list dialog against
// the same folders made by mkdir(2) in a plain loop, the time the preview
// adds to each key in a list of 10 000 lines, and keys in a list of 100 000
// rows that all take their first level from row 1: the time of a key in
// row 1, in the middle and at the end, and the memory after 100 keys
// against the memory after the first.

#include "bench_app.h"
#include "bench_form.h"
#include "bench_support.h"

#include "app/list_dialog.h"
#include "platform/controls/menu_item.h"
#include "platform/controls/sorted_list_box.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kGroups = 100;
constexpr int kItems = 99; // per group: 100 + 100 * 99 = 10 000 folders
constexpr int kFolders = kGroups * (kItems + 1);
constexpr int kRounds = 15;
constexpr int kKeys = 400;

// An outline as a spreadsheet gives it: a group and its first item on one
// row, each further item on a row with an empty first cell.
QString outline()
{
    QStringList lines;
    for (int g = 0; g < kGroups; ++g) {
        for (int i = 0; i < kItems; ++i) {
            const QString item = QStringLiteral("i%1").arg(i, 3, 10, QChar(u'0'));
            lines.append((i == 0 ? QStringLiteral("g%1").arg(g, 3, 10, QChar(u'0')) : QString()) + u'\t' +
                         item);
        }
    }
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
    void open(std::function<void(app::ListDialog&)> script)
    {
        listDialogs.script = std::move(script);
        child<platform::MenuItem>("m13")->trigger();
    }
};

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
    const QByteArray base = QFile::encodeName(destination);
    int failures = 0;
    const double ms = bench::millisecondsOf([&] {
        char path[4096];
        for (int g = 0; g < kGroups; ++g) {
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
    QTextCursor cursor(field->document()->findBlockByNumber(field->document()->blockCount() / 2));
    cursor.movePosition(QTextCursor::EndOfBlock);
    field->setTextCursor(cursor);
    const double ms = bench::millisecondsOf([&] {
        for (int i = 0; i < kKeys / 2; ++i) {
            bench::pressKey(field, Qt::Key_X, QStringLiteral("x"));
            bench::pressKey(field, Qt::Key_Backspace, QString());
        }
    });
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
        const QString shown = dialog.previewField()->toPlainText();
        if (!shown.contains(QStringLiteral("作成するフォルダ: %1 個").arg(kFolders)) ||
            !shown.contains(QStringLiteral("i098y"))) {
            std::fprintf(stderr, "the preview did not follow the keys:\n%s\n", qPrintable(shown));
            std::exit(1);
        }
        dialog.reject();
    });
    const double extra = bench::median(dialogKeys) - bench::median(plainKeys);
    std::printf("list of %d lines: dialog median %.1f µs, plain QPlainTextEdit median %.1f µs per key; "
                "the list filled in %.1f ms\n",
                kFolders - kGroups, bench::median(dialogKeys), bench::median(plainKeys), fill);
    bench::note("List preview, filling a list of 9900 lines", fill, " ms");
    bench::report("List preview of 9900 lines, extra time per key", extra / 1000, 1.0, " ms");
}

constexpr int kLongRows = 100000;

// Resident memory of the process, in MiB.
double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(::sysconf(_SC_PAGESIZE)) / (1024 * 1024) : 0;
}

// Milliseconds of each key typed at the end of line `row`, every second
// one taking back the one before.
std::vector<double> keysAt(QPlainTextEdit* field, int row, int keys)
{
    QTextCursor cursor(field->document()->findBlockByNumber(row));
    cursor.movePosition(QTextCursor::EndOfBlock);
    field->setTextCursor(cursor);
    std::vector<double> times;
    for (int i = 0; i < keys; ++i) {
        times.push_back(bench::millisecondsOf([&] {
            if (i % 2 == 0)
                bench::pressKey(field, Qt::Key_X, QStringLiteral("x"));
            else
                bench::pressKey(field, Qt::Key_Backspace, QString());
        }));
    }
    return times;
}

void measureLongList(const QString& destination)
{
    QDir().mkpath(destination);
    QStringList rows{QStringLiteral("2026")};
    for (int i = 1; i < kLongRows; ++i)
        rows.append(QStringLiteral("\t%1").arg(i, 6, 10, QChar(u'0')));
    const QString lines = rows.join(u'\n');
    ListForm window(destination);
    double first = 0;
    double middle = 0;
    double last = 0;
    double worst = 0;
    double afterOne = 0;
    double afterHundred = 0;
    window.open([&](app::ListDialog& dialog) {
        dialog.setListText(lines);
        bench::settle();
        QPlainTextEdit* field = dialog.listField();
        (void)keysAt(field, 0, 1);
        bench::settle();
        afterOne = residentMiB();
        const std::vector<double> top = keysAt(field, 0, 99);
        bench::settle();
        afterHundred = residentMiB();
        const std::vector<double> inside = keysAt(field, kLongRows / 2, 100);
        const std::vector<double> end = keysAt(field, kLongRows - 1, 100);
        first = bench::median(top);
        middle = bench::median(inside);
        last = bench::median(end);
        for (const std::vector<double>* times : {&top, &inside, &end})
            worst = std::max(worst, *std::max_element(times->begin(), times->end()));
        const QString shown = dialog.previewField()->toPlainText();
        if (!shown.contains(QStringLiteral("作成するフォルダ: %1 個").arg(kLongRows))) {
            std::fprintf(stderr, "the preview did not follow the keys:\n%s\n", qPrintable(shown));
            std::exit(1);
        }
        dialog.reject();
    });
    std::printf(
        "list of %d rows taking row 1: median per key in row 1 %.3f ms, in the middle %.3f ms, "
        "at the end %.3f ms, slowest key %.3f ms; memory %.1f MiB after one key, %.1f MiB after 100\n",
        kLongRows, first, middle, last, worst, afterOne, afterHundred);
    bench::report("List of 100 000 rows, slowest median per key (row 1, middle, end)",
                  std::max({first, middle, last}), 5.0, " ms");
    bench::report("List of 100 000 rows, memory after 100 keys / after the first", afterHundred / afterOne,
                  1.2);
}

// A list file of as many lines as a list may make folders, loaded through
// 「ファイルから読み込む...」 and planned, against its size.
void measureLargeFile(const QString& destination)
{
    QDir().mkpath(destination);
    const QString file = destination + QStringLiteral("/large.txt");
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            std::exit(1);
        // As many lines as a list makes folders, each long, to about the
        // largest file a list may be.
        QByteArray lines;
        const qsizetype line = 16 * 1024 * 1024 / kLongRows;
        for (int i = 0; i < kLongRows; ++i) {
            const QByteArray name = QByteArray::number(i).rightJustified(8, '0') + '_';
            lines += name.leftJustified(line - 1, 'x') + '\n';
        }
        out.write(lines);
    }
    const double size = double(QFileInfo(file).size()) / (1024 * 1024);
    ListForm window(destination);
    window.listDialogs.files = {file};
    double ms = 0;
    double before = 0;
    double after = 0;
    window.open([&](app::ListDialog& dialog) {
        bench::settle();
        before = residentMiB();
        ms = bench::millisecondsOf([&] {
            dialog.findChild<QPushButton*>(QStringLiteral("listLoad"))->click();
            bench::settle();
        });
        after = residentMiB();
        if (!dialog.previewField()->toPlainText().startsWith(
                QStringLiteral("作成するフォルダ: %1 個").arg(kLongRows))) {
            std::fprintf(stderr, "the file was not loaded: %s\n",
                         window.messages.shown.isEmpty() ? ""
                                                         : qPrintable(window.messages.shown.back().text));
            std::exit(1);
        }
        dialog.reject();
    });
    std::printf("list file of %d lines, %.1f MiB, loaded and planned in %.0f ms; memory %.0f MiB before, "
                "%.0f MiB after\n",
                kLongRows, size, ms, before, after);
    bench::report("List file of 100 000 lines, time to load and plan", ms / 1000, 3.0, " s");
    bench::report("List file of 100 000 lines, memory taken / its size", (after - before) / size, 10.0);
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
    bench::report("List of 10 000 folders, window / mkdir(2) loop",
                  bench::median(window) / bench::median(plain), 1.10);

    measurePreview(root.filePath(QStringLiteral("preview")), lines);
    measureLongList(root.filePath(QStringLiteral("long")));
    measureLargeFile(root.filePath(QStringLiteral("large")));
    return 0;
}
