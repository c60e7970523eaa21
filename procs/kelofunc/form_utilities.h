#pragma once

#include "platform/expr/object.h"

namespace kelo {

/// Disables the container's members. The first call for a form records their states in its `enablestatus`.
void returnenabledf(Object* container, Object* form);
/// Puts back the recorded states, if there are any. It needs the container that they were recorded from.
void restoreenabledf(Object* container, Object* form);

/// The member whose tab index is 1; the container itself when there is none.
Object& firstInTabOrder(Object& container);
/// The same for object paths. THIS and THISFORM in the path are those of the calling method.
QString GetFrstTabIndex(const QString& containerPath);

void doForm(const QString& name);

/// Empties the type-ahead buffer and leaves 7 as the last key, so that no test for Enter or F5 holds.
void ClearKeyboarBuffer();

/// Shows or clears the wait message of a long query.
void Talk(bool on);
void TON(std::optional<int> hertz = {}, std::optional<int> milliseconds = {});

} // namespace kelo
