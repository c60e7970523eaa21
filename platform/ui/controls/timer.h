#pragma once

#include "platform/expr/object.h"

#include <QBasicTimer>

namespace kelo {

/// Raises `Timer` every Interval milliseconds while it is enabled and the program waits for the user.
/// Scripts know the class as Timer.
class Ticker : public Object {
    Q_OBJECT
    Q_PROPERTY(int Interval READ interval WRITE setInterval)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)

public:
    /// 0 stops it.
    int interval() const { return interval_; }
    void setInterval(int milliseconds);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

    /// Starts the interval anew.
    Q_INVOKABLE void Reset();
    Q_INVOKABLE virtual void Timer() {}

protected:
    void timerEvent(QTimerEvent* event) override;
    void dispose() override { timer_.stop(); }

private:
    QBasicTimer timer_;
    int interval_ = 0;
    bool enabled_ = true;
    bool ticking_ = false;
};

} // namespace kelo
