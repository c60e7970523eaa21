#pragma once

#include "platform/expr/object.h"

namespace kelo {

class Control;

/// Finds the control that an entry area gives the focus first.
class stool : public Object {
    Q_OBJECT

public:
    /// `cObjLocation` names a container relative to the screen that holds this object; the result is
    /// `cObjLocation` + "." + the name of its first member, in member order, whose tab position is 1. Members
    /// that take no tab position are passed over. Empty when there is none.
    Q_INVOKABLE QString getfrsttabindex(const QString& cObjLocation);
    /// The control itself; null when there is none.
    Control* firstOf(const QString& cObjLocation);
};

} // namespace kelo
