/*
 * Runs a test step in a forked copy of the process and brings its reports back through a pipe. The
 * constructor forks: the parent returns at once with the read end, while the child runs the step
 * in its own session and exits with 0 or 1, never returning to the caller. finishes first reads
 * the pipe to its end and then collects the exit status.
 */
#include "tests/support/child_process.h"

#include "tests/support/session_test.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kelo::test {
namespace {

int reportPipe = -1; // in the child

void setFileSizeLimit(rlim_t bytes) {
    // By default SIGXFSZ ends the process; once ignored, the write fails with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered, so that lift can raise it again.
    const rlimit limit{.rlim_cur = bytes, .rlim_max = RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        ADD_FAILURE() << "The file size limit was refused";
}

} // namespace

ChildProcess::ChildProcess(const std::function<void()>& step) {
    int ends[2];
    if (pipe(ends) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");
    // Output still buffered at the fork would be written by both processes.
    std::fflush(nullptr);
    process_ = fork();
    if (process_ != 0) {
        // While the parent held a write end, the read in finishes would never see the end of the
        // pipe.
        close(ends[1]);
        pipe_ = ends[0];
        return;
    }
    close(ends[0]);
    reportPipe = ends[1];
    // The parent's failures so far came along; only those that follow are the child's.
    const auto failures = [] {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        return test ? test->result()->total_part_count() : 0;
    };
    const int earlierFailures = failures();
    {
        // The block destroys the session before _exit, which runs no destructors.
        const Session own;
        const Error error = errorOf(step);
        EXPECT_EQ(error.number, 0) << error.what();
    }
    std::fflush(nullptr);
    _exit(failures() > earlierFailures ? 1 : 0);
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : process_(std::exchange(other.process_, -1)), pipe_(std::exchange(other.pipe_, -1)),
      reaped_(other.reaped_), reports_(std::move(other.reports_)) {}

ChildProcess::~ChildProcess() {
    // With -1, as in a moved-from object, kill would signal every process that it may.
    if (process_ > 0 && !reaped_) {
        kill(process_, SIGKILL);
        waitpid(process_, nullptr, 0);
    }
    if (pipe_ >= 0)
        close(pipe_);
}

void ChildProcess::report(const QString& line) {
    const QByteArray bytes = line.toUtf8() + '\n';
    if (write(reportPipe, bytes.constData(), bytes.size()) != bytes.size())
        ADD_FAILURE() << "The report did not reach the parent";
}

void ChildProcess::limitFileSizes(qint64 bytes) {
    setFileSizeLimit(static_cast<rlim_t>(bytes));
}

void ChildProcess::killAfter(std::chrono::microseconds delay) const {
    std::this_thread::sleep_for(delay);
    kill(process_, SIGKILL);
}

bool ChildProcess::finishes() const {
    QByteArray received;
    char bytes[4096];
    // Reading comes before waitpid, since a child blocked on a full pipe would never end.
    for (ssize_t count; (count = read(pipe_, bytes, sizeof bytes)) != 0;) {
        if (count > 0)
            received.append(bytes, count);
        else if (errno != EINTR)
            break;
    }
    reports_ = QString::fromUtf8(received).split(u'\n', Qt::SkipEmptyParts);
    int status = -1;
    waitpid(process_, &status, 0);
    reaped_ = true;
    // Exit code 1 gives status 256 and fails here; SIGKILL gives 9, which passes but returns
    // false.
    EXPECT_TRUE(status == 0 || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) << status;
    return status == 0;
}

FileSizeLimit::FileSizeLimit(qint64 bytes) {
    setFileSizeLimit(static_cast<rlim_t>(bytes));
}

void FileSizeLimit::lift() {
    setFileSizeLimit(RLIM_INFINITY);
}

} // namespace kelo::test
