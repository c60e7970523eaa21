#include "platform/ui/event_loop.h"

#include "platform/core/scoped.h"
#include "platform/expr/error_handling.h"
#include "platform/ui/desktop.h"
#include "platform/ui/input_router.h"

#include <QDialog>
#include <QScopeGuard>
#include <QTimer>

namespace kelo {

using ui::desktop;

EventLoop::EventLoop(Purpose purpose, QWidget* window) : purpose_(purpose), window_(window) {}

QWidget* EventLoop::window() const {
    return window_;
}

bool EventLoop::run(std::optional<std::chrono::milliseconds> limit) {
    throwDeferred();
    if (finished_)
        return true;
    bool timedOut = false;
    QTimer timer;
    timer.setSingleShot(true);
    timer.callOnTimeout([&] {
        timedOut = !finished_;
        finish();
    });
    if ((timed_ = limit.has_value()))
        timer.start(std::max(*limit, std::chrono::milliseconds(0)));

    ui::Desktop& state = desktop();
    const Scoped idle(state.busy, false);
    state.loops.push_back(this);
    ++state.loopsBegun;
    state.router().playTypeAhead();
    Q_EMIT state.waiting(this);
    loop_.exec();
    state.loops.pop_back();
    state.router().playTypeAhead();
    throwDeferred();
    return !timedOut;
}

void EventLoop::finish() {
    finished_ = true;
    loop_.quit();
}

void readEvents() {
    EventLoop(EventLoop::Purpose::Events).run();
}

void clearEvents() {
    for (EventLoop* loop : desktop().loops) {
        if (loop->purpose() == EventLoop::Purpose::Events)
            loop->finish();
    }
}

std::optional<int> runDialog(QDialog& dialog, std::optional<std::chrono::milliseconds> limit) {
    EventLoop loop(EventLoop::Purpose::Dialog, &dialog);
    const auto link = QObject::connect(&dialog, &QDialog::finished, [&] { loop.finish(); });
    const QScopeGuard close([&] {
        QObject::disconnect(link);
        dialog.hide();
        if (Form* form = desktop().forms.active())
            desktop().forms.activate(*form);
    });
    dialog.setWindowModality(Qt::ApplicationModal);
    desktop().placeInFront(dialog);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    return loop.run(limit) ? std::optional(dialog.result()) : std::nullopt;
}

void repaintWindows() {
    const Scoped busy(desktop().busy, true);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace kelo
