// SPDX-License-Identifier: MIT
// The history at scale: a series of 9999 folders added while the history
// already lists 100 000 entries, against the same series added to an empty
// history; and one removal from a long history against one from a short one.

#include "bench_app.h"
#include "bench_form.h"
#include "bench_support.h"

#include "platform/controls/sorted_list_box.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kSeries = 9999;
constexpr int kLongHistory = 100'000;
constexpr int kShortHistory = 10;
constexpr int kRounds = 11;
constexpr int kRemovals = 101;

// Earlier entries over the whole alphabet, in upper and lower case, so that
// the series lands among them and sorting them without case has work to do.
void fillHistory(platform::SortedListBox& list, const QString& root, int count)
{
    const platform::ListBatch batch(list);
    for (int i = 0; i < count; ++i) {
        const QChar letter = QChar(char16_t((i % 2 == 0 ? u'a' : u'A') + i % 26));
        list.AddItem(QStringLiteral("%1/%2older_%3").arg(root, letter, QString::number(i)));
    }
}

struct HistoryForm : bench::SeriesForm {
    HistoryForm(const QString& destination, const QString& root, int earlier)
        : SeriesForm(destination, kSeries)
    {
        fillHistory(list(), root, earlier);
        press("Command3"); // the history panel opens
        bench::settle();
    }
    [[nodiscard]] platform::SortedListBox& list() const { return *child<platform::SortedListBox>("List1"); }
};

double addSeries(const QString& root, const QString& destination, int earlier)
{
    QDir().mkpath(destination);
    HistoryForm window(destination, root, earlier);
    const double ms = bench::millisecondsOf([&] {
        window.press("Command1");
        bench::settle();
    });
    if (window.list().listCount() != earlier + kSeries || !window.messages.shown.isEmpty()) {
        std::fprintf(stderr, "the history holds %d entries, with %d messages\n", window.list().listCount(),
                     int(window.messages.shown.size()));
        std::exit(1);
    }
    QDir(destination).removeRecursively();
    return ms;
}

// Median time of one removal through 「作成取り消し」, the folder made again and
// its entry listed again between removals.
double removeOne(const QString& root, const QString& destination, int earlier)
{
    QDir().mkpath(destination);
    HistoryForm window(destination, root, earlier);
    platform::SortedListBox& list = window.list();
    const QString path = QDir(destination).filePath(QStringLiteral("img_5000"));
    std::vector<double> times;
    for (int i = 0; i < kRemovals; ++i) {
        if (!QDir().mkdir(path)) {
            std::fprintf(stderr, "cannot make %s\n", qPrintable(path));
            std::exit(1);
        }
        list.AddItem(path);
        list.setListIndex(int(list.entries().indexOf(path)));
        bench::settle();
        times.push_back(bench::millisecondsOf([&] {
            window.press("Command2");
            bench::settle();
        }));
        if (list.listCount() != earlier || QDir(path).exists() || !window.messages.shown.isEmpty()) {
            std::fprintf(stderr, "the removal failed\n");
            std::exit(1);
        }
    }
    QDir(destination).removeRecursively();
    return bench::median(times);
}

// One pass over the long history, comparing each entry as the list orders them.
double linearSearch(const QString& root)
{
    platform::SortedListBox list;
    fillHistory(list, root, kLongHistory);
    const QStringList& entries = list.listModel()->entries();
    const QString absent = root + QStringLiteral("/absent");
    std::vector<double> times;
    for (int i = 0; i < kRemovals; ++i) {
        qsizetype found = -1;
        times.push_back(bench::millisecondsOf([&] {
            for (qsizetype row = 0; row < entries.size(); ++row) {
                if (QString::compare(entries.at(row), absent, Qt::CaseInsensitive) == 0) {
                    found = row;
                    break;
                }
            }
        }));
        if (found != -1) {
            std::fprintf(stderr, "found an entry that is not listed\n");
            std::exit(1);
        }
    }
    return bench::median(times);
}

} // namespace

int main(int argc, char* argv[])
{
    const bench::OffscreenApplication app(argc, argv);
    const QTemporaryDir root;
    const QString destination = root.filePath(QStringLiteral("series"));

    std::vector<double> longer;
    std::vector<double> empty;
    for (int round = 0; round <= kRounds; ++round) {
        double l = 0;
        double e = 0;
        if (round % 2 == 0) {
            l = addSeries(root.path(), destination, kLongHistory);
            e = addSeries(root.path(), destination, 0);
        } else {
            e = addSeries(root.path(), destination, 0);
            l = addSeries(root.path(), destination, kLongHistory);
        }
        if (round == 0)
            continue; // warm-up
        longer.push_back(l);
        empty.push_back(e);
    }
    std::printf("series of %d folders in %d rounds: into %d entries median %.1f ms, least %.1f ms; "
                "into none median %.1f ms, least %.1f ms\n",
                kSeries, kRounds, kLongHistory, bench::median(longer), bench::minimum(longer),
                bench::median(empty), bench::minimum(empty));
    bench::report("Series of 9999 into a history of 100 000 / into an empty one",
                  bench::median(longer) / bench::median(empty), 1.2);

    const double removalLong = removeOne(root.path(), destination, kLongHistory);
    const double removalShort = removeOne(root.path(), destination, kShortHistory);
    const double search = linearSearch(root.path());
    std::printf("one removal: with %d entries %.3f ms, with %d entries %.3f ms; "
                "one pass over %d entries %.3f ms (medians of %d)\n",
                kLongHistory, removalLong, kShortHistory, removalShort, kLongHistory, search, kRemovals);
    // What a long history adds to a removal, in passes over the whole list.
    bench::report("Removal: extra time with 100 000 entries / one pass over them",
                  (removalLong - removalShort) / search, 1.0);
    return 0;
}
