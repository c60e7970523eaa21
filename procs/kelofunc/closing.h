#pragma once

#include "platform/ui/controls/timer.h"

namespace kelo {

/// Asks each open form to close, the newest first, and stops when one refuses. Then it lets events run for
/// two seconds or until a key. True when no form is left open.
bool ReleaseAllForms();

/// Looks once whether a form is still open, says so in the variable `p_notreleased`, and removes itself.
class ExitTimer : public Ticker {
    Q_OBJECT

public:
    bool Init() override;
    void Timer() override;
};

} // namespace kelo
