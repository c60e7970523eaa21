#pragma once

#include <QStringList>

#include <chrono>
#include <functional>

namespace kelo::test {

/// A step run in a process and a session of its own: a second workstation, or a program that the test may
/// kill. What the step reports reaches the parent through a pipe as soon as it is said, so a report made
/// before a kill survives it. No table may be open meanwhile. The process is a copy of this one without its
/// other threads, so the step starts none (a download does).
class ChildProcess {
public:
    explicit ChildProcess(const std::function<void()>& step);
    ~ChildProcess();
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;

    /// In the step: a line for the parent. Keep them short; the pipe holds 64 KiB.
    static void report(const QString& line);
    /// In the step: from now on no file may grow past, nor be written beyond, so many bytes. Such a write
    /// fails as on a full disk, after writing what fits.
    static void limitFileSizes(qint64 bytes);

    /// Ends it with SIGKILL after the delay, unless it has ended by then.
    void killAfter(std::chrono::microseconds delay) const;
    /// Waits for its end. False when it was killed; an error or a failed expectation in it fails the test.
    bool finishes() const;
    /// What it reported, line by line; complete once `finishes` has returned.
    const QStringList& reports() const { return reports_; }

private:
    int process_ = -1;
    int pipe_ = -1;
    mutable bool reaped_ = false;
    mutable QStringList reports_;
};

/// For its life, or until it is lifted, this process may grow no file past, nor write one beyond, so many
/// bytes. Such a write fails as on a full disk, after writing what fits. Keep it short: it holds for the
/// test's own output to files too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit() { lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    void lift();
};

} // namespace kelo::test
