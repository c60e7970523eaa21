#pragma once

#include <QEventLoop>
#include <QPointer>

#include <chrono>
#include <optional>

class QDialog;
class QWidget;

namespace kelo {

/// The one way in which the program waits for the user. What an event handler could not deal with (`Quit`,
/// an error without a handler) ends all running loops and is thrown on from `run`.
class EventLoop {
public:
    enum class Purpose {
        Form,   ///< a modal form or form set
        Dialog, ///< the system message box, a file or printer dialog
        Menu,
        Key,    ///< a wait message, or `waitForKey`
        Events, ///< `readEvents`
        Pause,  ///< for nobody: what has happened meanwhile is dealt with
    };

    explicit EventLoop(Purpose purpose, QWidget* window = nullptr);

    /// Returns false when the time ran out.
    bool run(std::optional<std::chrono::milliseconds> limit = {});
    /// Takes effect once the loops inside this one have ended.
    void finish();

    Purpose purpose() const { return purpose_; }
    QWidget* window() const;
    bool isTimed() const { return timed_; }
    bool isFinished() const { return finished_; }

private:
    QEventLoop loop_;
    Purpose purpose_;
    QPointer<QWidget> window_;
    bool timed_ = false;
    bool finished_ = false;
};

/// Runs the application until `clearEvents`.
void readEvents();
void clearEvents();

/// In place of `QDialog::exec`. Nothing when the time ran out.
std::optional<int> runDialog(QDialog& dialog, std::optional<std::chrono::milliseconds> limit = {});

/// Lets the windows repaint while the program is busy. Input waits, and no `Timer` ticks.
void repaintWindows();

} // namespace kelo
