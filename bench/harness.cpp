/*
 * Times steps and measures their memory, prints each result as a ratio to a baseline, and runs the
 * benchmarks. Of repeated runs only the quickest counts, since other work on the machine can only
 * lengthen a run. Memory comes from the kernel's own figures for this process, read before and
 * after the step. The main function turns its argument into a GoogleTest filter and then runs the
 * cases that match.
 */
#include "bench/harness.h"

#include "platform/core/files.h"

#include <QApplication>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <chrono>
#include <malloc.h>

namespace kelo::bench {
namespace {

// A line "VmHWM:   20480 kB" gives 20; an entry that is not found gives 0.
double statusMegabytes(const QString& entry) {
    const QString status = readFile("/proc/self/status");
    return QRegularExpression(entry + R"(:\s*(\d+))").match(status).captured(1).toDouble() / 1024;
}

} // namespace

double seconds(const std::function<void()>& step, int runs, const std::function<void()>& prepare) {
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < runs; ++run) {
        if (prepare)
            prepare();
        const auto start = std::chrono::steady_clock::now();
        step();
        best =
            std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Each turn asks for a single run of each step, so the two alternate instead of running in two
// separate blocks.
TwoTimes secondsInTurns(const std::function<void()>& first, const std::function<void()>& second, int turns) {
    TwoTimes best{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    for (int turn = 0; turn < turns; ++turn) {
        best.first = std::min(best.first, seconds(first, 1));
        best.second = std::min(best.second, seconds(second, 1));
    }
    return best;
}

void report(const QString& name, double ours, double baseline, double target, const char* unit) {
    const auto figure = [&](double amount) { return QString::asprintf("%.4g %s", amount, unit); };
    const double ratio = ours / baseline;
    const QString limit = target > 0 ? QString::asprintf("%.2f", target) : "-";
    // A ratio equal to the target is still ok: 0.3 s against 0.2 s with a target of 1.5 passes.
    const char* verdict = target <= 0 ? "-" : ratio <= target ? "ok" : "MISS";
    std::printf("%-58s %12s %12s %7.2f %7s  %s\n", qPrintable(name), qPrintable(figure(ours)),
                qPrintable(figure(baseline)), ratio, qPrintable(limit), verdict);
    std::fflush(stdout);
}

double peakMegabytes(const std::function<void()>& step) {
    // Hands freed heap pages back to the kernel first; otherwise the step could reuse pages
    // already counted in `before`, and its growth would look too small.
    malloc_trim(0);
    appendToFile("/proc/self/clear_refs", "5"); // starts the peak anew
    const double before = statusMegabytes("VmRSS");
    step();
    return statusMegabytes("VmHWM") - before;
}

} // namespace kelo::bench

namespace {

/// The benchmarks whose names hold the text in any case, as a filter of GoogleTest's.
std::string namesHolding(const QString& text) {
    std::string filter;
    const testing::UnitTest& all = *testing::UnitTest::GetInstance();
    for (int suite = 0; suite < all.total_test_suite_count(); ++suite) {
        const testing::TestSuite& tests = *all.GetTestSuite(suite);
        for (int test = 0; test < tests.total_test_count(); ++test) {
            const std::string name = std::string(tests.name()) + "." + tests.GetTestInfo(test)->name();
            if (QString::fromStdString(name).contains(text, Qt::CaseInsensitive))
                filter += (filter.empty() ? "" : ":") + name;
        }
    }
    // "-*" excludes every test, so a text that matches no name runs nothing.
    return filter.empty() ? "-*" : filter;
}

} // namespace

/// Usage: kelo_bench [part of a benchmark's name, in any case]
int main(int argc, char** argv) {
    GTEST_FLAG_SET(brief, true);
    testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has taken its own flags out of argv by now, so what is left at 1 is the name.
    if (argc > 1)
        GTEST_FLAG_SET(filter, namesHolding(QString::fromLocal8Bit(argv[1])));
    // Qt reads this when the application is constructed, so it must be set before.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
