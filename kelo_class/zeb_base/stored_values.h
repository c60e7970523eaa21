#pragma once

#include "platform/expr/object.h"

#include <functional>

// What the lookup controls share: the chosen row as (field name, value) pairs, and the list of targets
// into which its further fields go.

namespace kelo::zeb_base {

/// A `returnarray` that says that nothing was chosen: one row whose first cell is false.
ArrayPtr nothingChosen();
/// Whether a `returnarray` holds a chosen row; a logical first cell says that it does not.
bool holdsChoice(const ArrayPtr& rows);
/// The value of the field in the (field name, value) rows, by the prefix rule; false when none matches.
Value fieldOf(ArrayPtr rows, const QString& field);

/// What happens with a target whose object has no member of the name after the last point.
enum class MissingMember {
    Skip,   ///< nothing
    Assign, ///< the whole target is assigned, as a property or a variable
};

/// Runs through "FIELD=target,FIELD=target" (upper-cased already) in order. A target is a path written as in
/// a method of `holder` ("THIS.PARENT.txtnaziv"); when it names a control, its value gets the field's value,
/// otherwise the property or variable gets it. With `ignoreControlErrors`, a control that refuses the value
/// is passed over.
void storeValues(Object& holder, const QString& pairs,
                 const std::function<Value(const QString& field)>& valueOf, MissingMember missing,
                 bool ignoreControlErrors = false);

/// Keeps the selected work area and its order, and puts both back at the end of the scope: the order only
/// when the area still holds a cursor.
class [[nodiscard]] KeptWorkArea {
public:
    KeptWorkArea();
    ~KeptWorkArea();
    KeptWorkArea(const KeptWorkArea&) = delete;
    KeptWorkArea& operator=(const KeptWorkArea&) = delete;

private:
    int area_;
    QString order_;
};

} // namespace kelo::zeb_base
