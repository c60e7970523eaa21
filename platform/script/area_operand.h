#pragma once

#include "platform/cursors/work_areas.h"
#include "platform/script/command.h"

// The work area that a command names with IN, or the selected one.

namespace kelo::script {

/// `IN 2`, `IN alias`, `IN (expression)`: a number is an area, a text an alias.
class AreaOperand {
public:
    AreaOperand() = default;
    /// Reads `IN ...` when it comes next.
    static AreaOperand parseIn(Tokens& tokens);
    /// Reads the operand itself.
    static AreaOperand parse(Tokens& tokens);

    bool isGiven() const { return given_; }
    /// The area's number; 0 for "the lowest free one". Error 13 for an alias that is not open.
    int area() const;
    /// The cursor there: error 52 when the area is empty.
    cursors::CursorPtr cursor() const;

private:
    bool given_ = false;
    QString alias_;
    Expression expression_;
};

} // namespace kelo::script
