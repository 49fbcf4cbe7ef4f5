// SPDX-License-Identifier: MIT
#pragma once

// Helpers shared by the benchmarks: a clock, medians and the one report line
// that scripts/bench gathers into its table.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

// Milliseconds that one call of `work` takes.
template <typename Work> double millisecondsOf(Work&& work)
{
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

[[nodiscard]] inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

[[nodiscard]] inline double minimum(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

// Prints a figure against its goal (lower is better) in words, then as a
// "RESULT|what|figure|goal|verdict" line for scripts/bench. A figure over its
// goal is reported, never turned into a failing exit: timings are no test.
inline void report(const std::string& what, double figure, double goal, const char* unit = "")
{
    const bool over = figure > goal;
    std::printf("%s: %.3f%s (goal <= %.2f%s): %s\n", what.c_str(), figure, unit, goal, unit,
                over ? "OVER GOAL" : "ok");
    std::printf("RESULT|%s|%.3f%s|<= %.2f%s|%s\n", what.c_str(), figure, unit, goal, unit,
                over ? "over goal" : "ok");
    std::fflush(stdout);
}

// A figure without a goal, printed for comparison only.
inline void note(const std::string& what, double figure, const char* unit = "")
{
    std::printf("%s: %.3f%s (for comparison)\n", what.c_str(), figure, unit);
    std::printf("RESULT|%s|%.3f%s|-|for comparison\n", what.c_str(), figure, unit);
    std::fflush(stdout);
}

} // namespace bench
