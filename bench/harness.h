#pragma once

#include <QString>

#include <functional>

// A benchmark is a GoogleTest case, so it can use the tests' fixtures and check that what it timed was
// right. It never fails on time: it reports a ratio to a baseline that it measured in the same run.

namespace kelo::bench {

/// The seconds that the quickest of several runs takes. `prepare` runs, untimed, before each.
double seconds(const std::function<void()>& step, int runs = 3, const std::function<void()>& prepare = {});

/// Prints a row of the table. `target` is the highest ratio that is ok; 0 for a row that only informs.
void report(const QString& name, double ours, double baseline, double target, const char* unit = "s");

/// By how many megabytes the process's peak resident memory grows during the step.
double peakMegabytes(const std::function<void()>& step);

} // namespace kelo::bench
