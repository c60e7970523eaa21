#pragma once

#include <QString>

#include <functional>

// A benchmark is a GoogleTest case, so it can use the tests' fixtures and check that what it timed was
// right. It never fails on time: it reports a ratio to a baseline that it measured in the same run.

namespace kelo::bench {

/// The seconds that the quickest of several runs takes. `prepare` runs, untimed, before each.
double seconds(const std::function<void()>& step, int runs = 3, const std::function<void()>& prepare = {});

/// The quickest seconds of each of two steps, which run once each per turn, so that a busy moment of the
/// machine falls on both alike.
struct TwoTimes {
    double first;
    double second;
};
TwoTimes secondsInTurns(const std::function<void()>& first, const std::function<void()>& second, int turns);

/// Prints a row of the table. `target` is the highest ratio that is ok; 0 for a row that only informs.
void report(const QString& name, double ours, double baseline, double target, const char* unit = "s");

/// By how many megabytes the process's peak resident memory grows during the step.
double peakMegabytes(const std::function<void()>& step);

} // namespace kelo::bench
