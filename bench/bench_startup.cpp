// SPDX-License-Identifier: MIT
// Start-up: the program from process start to its first shown window, against
// the program's window rebuilt from Qt's widgets alone (plain_controls.cpp),
// which pays what the design costs in Qt, so that the ratio is what the
// program adds. All are built the same way and all end through
// startup_probe.cpp right after their first window is painted. Also their
// peak memory (maximum resident set size) against the smallest Qt Widgets
// window with a Japanese caption. Measured beside them for comparison: that
// minimal window's time, so that Qt's own cost for this window shows, and
// the bare window without any text. Then where the program's time goes,
// step by step (startup_stages.cpp).

#include "bench_spawn.h"
#include "bench_support.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kRounds = 31;
constexpr int kWarmUpRounds = 2;

struct Program {
    const char* name;
    std::vector<const char*> command;
    std::vector<double> milliseconds;
    std::vector<double> maxResidentMiB;
};

// Starts the program, reads the moment its window was shown from its output
// and adds the time from the start to then and its peak memory.
void run(Program& program, bool counted)
{
    const bench::Finished finished = bench::spawnAndWait(program.name, program.command);
    long long shown = 0;
    if (std::sscanf(finished.output.c_str(), "shown %lld", &shown) != 1) {
        std::fprintf(stderr, "%s did not say when its window showed\n", program.name);
        std::exit(1);
    }
    if (!counted)
        return;
    program.milliseconds.push_back(double(shown - finished.started) / 1e6);
    program.maxResidentMiB.push_back(double(finished.usage.ru_maxrss) / 1024.0); // ru_maxrss is in KiB
}

// The steps of the program's start-up in their order, with what they cover.
struct Stage {
    const char* key;
    const char* what;
};
const Stage kStages[] = {
    {"process-start", "process start to main (loading the libraries)"},
    {"platform", "platform (QApplication, the display plugin)"},
    {"fonts", "fonts (the font database, the design font)"},
    {"translations", "translations (Qt's own texts in Japanese)"},
    {"volumes", "volumes (mounted file systems)"},
    {"first-listing", "first directory listing"},
    {"controls", "building the controls (Form1)"},
    {"load", "Load (destination, position file)"},
    {"show", "show"},
    {"shown", "first paint"},
};

// Runs the step-by-step start-up and prints the median of each step.
void printBreakdown()
{
    std::map<std::string, std::vector<double>> times;
    for (int round = 0; round < kWarmUpRounds + kRounds; ++round) {
        const bench::Finished finished = bench::spawnAndWait("startup_stages", {STARTUP_STAGES});
        if (round < kWarmUpRounds)
            continue;
        // "at STEP NS" as each step ends, then the probe's "shown NS".
        std::istringstream lines(finished.output);
        std::string word;
        std::string step;
        long long at = 0;
        long long last = finished.started;
        while (lines >> word) {
            if (word == "shown")
                step = "shown";
            else if (!(lines >> step))
                break;
            if (!(lines >> at))
                break;
            times[step].push_back(double(at - last) / 1e6);
            last = at;
        }
    }
    std::printf("start-up breakdown (medians of %d starts):\n", kRounds);
    double total = 0;
    for (const Stage& stage : kStages) {
        const double ms = bench::median(times[stage.key]);
        total += ms;
        std::printf("  %-52s %6.2f ms\n", stage.what, ms);
    }
    std::printf("  %-52s %6.2f ms\n", "sum of the medians", total);
}

} // namespace

int main()
{
    // All start in an empty folder of their own; the program reads its
    // position file from there, and writes none, since the probe ends it.
    const std::string folder = bench::startInFolderOfItsOwn("/tmp/quillendar-startup-XXXXXX");

    Program quillendar{"quillendar", {QUILLENDAR_PROBE}, {}, {}};
    Program minimal{"minimal window", {MINIMAL_WINDOW}, {}, {}};
    Program bare{"bare window", {MINIMAL_WINDOW, "--bare"}, {}, {}};
    Program plain{"same controls in plain Qt", {PLAIN_CONTROLS}, {}, {}};
    // The first rounds warm the disk cache and the font cache up. The order
    // turns each round, so that no program always follows the same one.
    std::vector<Program*> order{&quillendar, &minimal, &bare, &plain};
    for (int round = 0; round < kWarmUpRounds + kRounds; ++round) {
        for (Program* program : order)
            run(*program, round >= kWarmUpRounds);
        std::rotate(order.begin(), order.begin() + 1, order.end());
    }
    printBreakdown();
    std::filesystem::remove_all(folder);

    for (const Program* program : {&quillendar, &minimal, &bare, &plain})
        std::printf("%s: first window shown after %.1f ms (least %.1f ms), peak memory %.1f MiB; %d starts\n",
                    program->name, bench::median(program->milliseconds),
                    bench::minimum(program->milliseconds), bench::median(program->maxResidentMiB), kRounds);
    // The program's own cost: against the same window built from Qt's
    // widgets alone, which pays what Qt charges for the design itself.
    bench::report("Start-up time, quillendar / same controls in plain Qt",
                  bench::median(quillendar.milliseconds) / bench::median(plain.milliseconds), 1.10);
    bench::report("Start-up peak memory, quillendar - minimal window",
                  bench::median(quillendar.maxResidentMiB) - bench::median(minimal.maxResidentMiB), 10,
                  " MiB");
    // What Qt charges for this window, and the whole against the smallest.
    bench::note("Start-up time, same controls in plain Qt / minimal window",
                bench::median(plain.milliseconds) / bench::median(minimal.milliseconds));
    bench::note("Start-up time, quillendar / minimal window",
                bench::median(quillendar.milliseconds) / bench::median(minimal.milliseconds));
    bench::note("Start-up time, quillendar / bare window without text",
                bench::median(quillendar.milliseconds) / bench::median(bare.milliseconds));
    bench::note("Start-up peak memory, quillendar - bare window without text",
                bench::median(quillendar.maxResidentMiB) - bench::median(bare.maxResidentMiB), " MiB");
    return 0;
}
