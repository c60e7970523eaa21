/*
 * Turns the ticks of a Qt timer into script events; both setters end in Reset, so a change of
 * either property begins a full interval again.
 */
#include "platform/ui/controls/timer.h"

#include "platform/core/scoped.h"
#include "platform/expr/error_handling.h"
#include "platform/expr/registration.h"
#include "platform/ui/desktop.h"

namespace kelo {

KELO_CLASS_AS("Timer", Ticker);

void Ticker::setInterval(int milliseconds) {
    interval_ = milliseconds;
    Reset();
}

void Ticker::setEnabled(bool enabled) {
    enabled_ = enabled;
    Reset();
}

void Ticker::Reset() {
    if (enabled_ && interval_ > 0 && !isReleased())
        timer_.start(interval_, this);
    else
        timer_.stop();
}

void Ticker::timerEvent(QTimerEvent*) {
    if (ticking_ || !isInitialized() || ui::desktop().busy)
        return;
    // The handler may drop the last other reference, and `ticking_` must still exist when it is
    // put back.
    const ObjectPtr keepAlive = shared_from_this();
    const Scoped ticking(ticking_, true);
    guardEvent([this] { call("Timer"); });
}

} // namespace kelo
