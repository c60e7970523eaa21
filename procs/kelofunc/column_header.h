#pragma once

#include "platform/expr/object.h"

namespace kelo::kelofunc {

/// A grid column's header that hands its click to the column: when the column's `lsort` is set, the
/// column's `text1` sorts by it, with the header as argument. A column class that uses this header
/// provides `text1`.
class aheader : public Object {
    Q_OBJECT

public:
    Q_INVOKABLE virtual void Click();
};

} // namespace kelo::kelofunc
