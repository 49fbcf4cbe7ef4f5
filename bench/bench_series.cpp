// SPDX-License-Identifier: MIT
// A series of 9999 folders made through the window's create command, against
// the same names made by mkdir(2) in a plain loop, in the same file system.

#include "bench_app.h"
#include "bench_form.h"
#include "bench_support.h"

#include "platform/controls/sorted_list_box.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kCount = 9999;
constexpr int kRounds = 15;

double throughWindow(const QString& destination)
{
    QDir().mkpath(destination);
    bench::SeriesForm window(destination, kCount);
    const double ms = bench::millisecondsOf([&] {
        window.press("Command1");
        bench::settle();
    });
    bench::expectMade(window, kCount);
    return ms;
}

double throughMkdir(const QString& destination)
{
    QDir().mkpath(destination);
    const QByteArray base = QFile::encodeName(destination);
    int failures = 0;
    const double ms = bench::millisecondsOf([&] {
        char path[4096];
        for (int n = 1; n <= kCount; ++n) {
            std::snprintf(path, sizeof path, "%s/img_%04d", base.constData(), n);
            if (::mkdir(path, 0777) != 0)
                ++failures;
        }
    });
    if (failures != 0) {
        std::fprintf(stderr, "mkdir failed %d times\n", failures);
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
        // Alternate who goes first, so that neither always meets a warmer cache.
        double w = 0;
        double p = 0;
        if (round % 2 == 0) {
            w = throughWindow(windowDir);
            p = throughMkdir(plainDir);
        } else {
            p = throughMkdir(plainDir);
            w = throughWindow(windowDir);
        }
        QDir(windowDir).removeRecursively();
        QDir(plainDir).removeRecursively();
        if (round == 0)
            continue;
        window.push_back(w);
        plain.push_back(p);
    }

    std::printf("series of %d folders in %d rounds: window median %.1f ms, least %.1f ms; "
                "mkdir(2) loop median %.1f ms, least %.1f ms\n",
                kCount, kRounds, bench::median(window), bench::minimum(window), bench::median(plain),
                bench::minimum(plain));
    bench::report("Series of 9999 folders, window / mkdir(2) loop",
                  bench::median(window) / bench::median(plain), 1.10);
    return 0;
}
