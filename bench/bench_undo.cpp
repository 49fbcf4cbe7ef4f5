// SPDX-License-Identifier: MIT
// Undoing a series of 9999 folders through the history menu, against the
// same folders removed by rmdir(2) in a plain loop, in the same file system.

#include "bench_app.h"
#include "bench_form.h"
#include "bench_support.h"

#include "platform/controls/sorted_list_box.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The names are padded to four digits by %04d, so 9999 is the largest count that keeps them all
// one width, img_0001 to img_9999.
constexpr int kCount = 9999;
// Counted rounds only. Being odd, it makes the median a time really measured, the fifth of the
// nine sorted ones.
constexpr int kRounds = 9;

// Only the undo is timed: making the series comes before the clock starts, and the window is
// destroyed after it has stopped.
double throughWindow(const QString& destination)
{
    QDir().mkpath(destination);
    bench::SeriesForm window(destination, kCount);
    window.press("Command1");
    bench::settle();
    bench::expectMade(window, kCount);
    auto* list = window.child<platform::SortedListBox>("List1");
    list->setListIndex(0);
    auto* undo = window.child<QAction>("undoHistorySeries");
    const double ms = bench::millisecondsOf([&] {
        undo->trigger();
        // Settling stands inside the timed call, so its time counts as part of the undo.
        bench::settle();
    });
    // A time counts only if the undo was complete, both in the history list and on disk.
    if (list->listCount() != 0 || !QDir(destination).isEmpty()) {
        std::fprintf(stderr, "the undo left %d entries\n", list->listCount());
        std::exit(1);
    }
    return ms;
}

double throughRmdir(const QString& destination)
{
    QDir().mkpath(destination);
    const QByteArray base = QFile::encodeName(destination);
    char path[4096];
    for (int n = 1; n <= kCount; ++n) {
        // The result of mkdir needs no check here, since a folder that was not made fails its
        // rmdir below.
        std::snprintf(path, sizeof path, "%s/img_%04d", base.constData(), n);
        ::mkdir(path, 0777);
    }
    int failures = 0;
    // The last made first, as the undo removes them.
    const double ms = bench::millisecondsOf([&] {
        for (int n = kCount; n >= 1; --n) {
            // Building each path is timed along with its rmdir.
            std::snprintf(path, sizeof path, "%s/img_%04d", base.constData(), n);
            if (::rmdir(path) != 0)
                ++failures;
        }
    });
    if (failures != 0) {
        std::fprintf(stderr, "rmdir failed %d times\n", failures);
        std::exit(1);
    }
    return ms;
}

} // namespace

int main(int argc, char* argv[])
{
    const bench::OffscreenApplication app(argc, argv);
    const QTemporaryDir root;

    std::vector<double> window;
    std::vector<double> plain;
    // Round 0 warms the file system and the code up and is not counted.
    for (int round = 0; round <= kRounds; ++round) {
        const QString windowDir = root.filePath(QStringLiteral("window%1").arg(round));
        const QString plainDir = root.filePath(QStringLiteral("plain%1").arg(round));
        double w = 0;
        double p = 0;
        // The two sides take turns at going first, so neither always runs on what the other left
        // behind: window first in rounds 2, 4, 6 and 8, rmdir first in 1, 3, 5, 7 and 9.
        if (round % 2 == 0) {
            w = throughWindow(windowDir);
            p = throughRmdir(plainDir);
        } else {
            p = throughRmdir(plainDir);
            w = throughWindow(windowDir);
        }
        // Both destinations still stand after their folders are gone, and are cleared away
        // untimed.
        QDir(windowDir).removeRecursively();
        QDir(plainDir).removeRecursively();
        if (round == 0)
            continue;
        window.push_back(w);
        plain.push_back(p);
    }

    std::printf("undo of a series of %d folders in %d rounds: window median %.1f ms, least %.1f ms; "
                "rmdir(2) loop median %.1f ms, least %.1f ms\n",
                kCount, kRounds, bench::median(window), bench::minimum(window), bench::median(plain),
                bench::minimum(plain));
    // Medians of 120 ms and 100 ms would give 1.200, over the goal, yet the exit code stays 0.
    bench::report("Undo of a 9999-folder series, window / rmdir(2) loop",
                  bench::median(window) / bench::median(plain), 1.10);
    return 0;
}
