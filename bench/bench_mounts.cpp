// SPDX-License-Identifier: MIT
// Start-up with 1000 extra mounts against none: the program from process
// start to its first shown window (through startup_probe.cpp), in a private
// mount namespace of its own, first as it is, then with 1000 tmpfs mounts
// added. The drive list reads the mount table once and looks at no mount
// point on the window's thread, so the two should cost about the same.

#include "bench_spawn.h"
#include "bench_support.h"

#include <sys/mount.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 15;
constexpr int kWarmUpRounds = 2;
constexpr int kMounts = 1000;

double startUp()
{
    const bench::Finished finished = bench::spawnAndWait("quillendar", {QUILLENDAR_PROBE});
    long long shown = 0;
    if (std::sscanf(finished.output.c_str(), "shown %lld", &shown) != 1) {
        std::fprintf(stderr, "quillendar did not say when its window showed\n");
        std::exit(1);
    }
    return double(shown - finished.started) / 1e6;
}

std::vector<double> startUps()
{
    std::vector<double> ms;
    for (int round = 0; round < kWarmUpRounds + kRounds; ++round) {
        const double once = startUp();
        if (round >= kWarmUpRounds)
            ms.push_back(once);
    }
    return ms;
}

} // namespace

int main(int, char* argv[])
{
    // The mounts go into a namespace of this process alone.
    if (!std::getenv("QUILLENDAR_BENCH_NAMESPACE")) {
        setenv("QUILLENDAR_BENCH_NAMESPACE", "1", 1);
        execlp("unshare", "unshare", "-m", "--propagation", "private", argv[0], static_cast<char*>(nullptr));
        std::printf("skipped: no private mount namespace (unshare)\n");
        return 0;
    }
    const std::string folder = bench::startInFolderOfItsOwn("/tmp/quillendar-mounts-XXXXXX");
    // The mount points lie beside the folder the program starts in, not in
    // it: its directory list would otherwise show a thousand folders more,
    // which is another benchmark's.
    const std::string points = folder + ".points";
    mkdir(points.c_str(), 0755);

    const std::vector<double> none = startUps();
    for (int i = 0; i < kMounts; ++i) {
        const std::string point = points + "/mount" + std::to_string(i);
        mkdir(point.c_str(), 0755);
        if (mount("bench", point.c_str(), "tmpfs", 0, "size=64k") != 0) {
            std::printf("skipped: mounting a tmpfs was refused\n");
            return 0;
        }
    }
    const std::vector<double> many = startUps();
    for (int i = 0; i < kMounts; ++i)
        umount((points + "/mount" + std::to_string(i)).c_str());
    std::filesystem::remove_all(points);
    std::filesystem::remove_all(folder);

    std::printf("start-up: without extra mounts median %.1f ms (least %.1f ms), with %d median %.1f ms "
                "(least %.1f ms); %d starts each\n",
                bench::median(none), bench::minimum(none), kMounts, bench::median(many), bench::minimum(many),
                kRounds);
    bench::report("Start-up with 1000 extra mounts / with none", bench::median(many) / bench::median(none),
                  1.10);
    return 0;
}
