#pragma once

#include "platform/expr/object.h"

// Settings that outlive the program, as rows of the table `q5sett`: a plain value under a name, or a
// property of a screen object by its place in its form, per application and per user. A row is found by
// its program, definition file, object path, user and name (and value, with the value check), each matched
// exactly: no pattern character and no shorter code reaches another user's row.

namespace kelo {

/// Stores the value (or the named property of the object, "Value" by default) under the name ("Varijabla"
/// by default). True when the row was written, false when the write failed; an empty text when the local
/// database has no settings table.
Value SaveSetting(const Value& valueOrObject, const Value& name, std::optional<bool> checkValue,
                  std::optional<bool> perUser, std::optional<bool> perApplication);

/// The stored value of the first row that meets the SQL condition and, when the flags are true, belongs to
/// the signed-in user and to this application; an empty text when none does.
Value RestoreSetting(const QString& condition, bool perUser, bool perApplication);

/// `saveprop` of the base controls: stores the current value of the control's property ("Value" unless a text
/// is given) in the row of that program, definition, object path and property (and value, with the value
/// check), whoever saved it; its `suser` is who saves it now. Failures of the query end the application.
void saveObjectProperty(Object& control, const Value& property, const Value& checkValue);

} // namespace kelo
