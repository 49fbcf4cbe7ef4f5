// SPDX-License-Identifier: MIT
// The directory list opening a folder with 20 000 subfolders, against listing
// the same folder, sorted by name regardless of case as the list shows it,
// with QDir::entryList. The unsorted listing, the bare cost of reading the
// folder, is measured beside them for comparison.

#include "bench_app.h"
#include "bench_form.h"
#include "bench_support.h"

#include "platform/controls/dir_list_view.h"
#include "platform/system/volumes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kFolders = 20'000;
constexpr int kRounds = 15;

// Names in both cases, so that sorting them without case has work to do.
void makeFolders(const QString& parent)
{
    const QByteArray base = QFile::encodeName(parent);
    char path[4096];
    for (int i = 0; i < kFolders; ++i) {
        std::snprintf(path, sizeof path, "%s/%s_%05d", base.constData(), i % 2 == 0 ? "photo" : "Photo",
                      (i * 7919) % kFolders);
        if (::mkdir(path, 0777) != 0) {
            std::perror(path);
            std::exit(1);
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    const bench::OffscreenApplication app(argc, argv);
    const QTemporaryDir root;
    const QString big = root.filePath(QStringLiteral("big"));
    const QString small = root.filePath(QStringLiteral("small"));
    QDir().mkpath(big);
    QDir().mkpath(small);
    makeFolders(big);

    const platform::SystemVolumeSource volumes;
    platform::DirListBox list(volumes, QDir::currentPath());
    list.resize(161, 132); // Dir1's size at 96 dpi
    list.show();
    bench::settle();

    std::vector<double> opened;
    std::vector<double> listed;
    std::vector<double> unsorted;
    // Round 0 warms the caches and is not counted.
    for (int round = 0; round <= kRounds; ++round) {
        list.setPath(small);
        bench::settle();
        const double o = bench::millisecondsOf([&] {
            list.setPath(big);
            bench::settle();
        });
        QStringList names;
        const double l = bench::millisecondsOf([&] {
            names = QDir(big).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
        });
        if (names.size() != kFolders || list.model()->rowCount() < kFolders) {
            std::fprintf(stderr, "listed %d folders, the list shows %d rows\n", int(names.size()),
                         list.model()->rowCount());
            return 1;
        }
        const double u = bench::millisecondsOf(
            [&] { names = QDir(big).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted); });
        if (round == 0)
            continue;
        opened.push_back(o);
        listed.push_back(l);
        unsorted.push_back(u);
    }

    std::printf("folder of %d subfolders: directory list %.1f ms, QDir::entryList sorted by name %.1f ms, "
                "unsorted %.1f ms (medians of %d)\n",
                kFolders, bench::median(opened), bench::median(listed), bench::median(unsorted), kRounds);
    bench::report("Directory list opening 20 000 folders / QDir::entryList",
                  bench::median(opened) / bench::median(listed), 1.5);
    bench::note("Directory list opening 20 000 folders / unsorted QDir::entryList",
                bench::median(opened) / bench::median(unsorted));
    return 0;
}
