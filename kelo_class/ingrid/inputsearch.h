#pragma once

#include "kelo_class/zeb_base/zebform.h"

// The popup "Traži" of an in-grid text box: it takes a value and fills the grid's data cursor again with the
// rows whose output column equals it (the HAVING). The operator list shows, but the search always compares
// for equality. The typed value reaches the statement only as a quoted literal.

namespace kelo::ingrid {

class inputsearch : public zebform {
    Q_OBJECT
    Q_PROPERTY(kelo::ObjectPtr oIngrRef MEMBER oIngrRef)
    Q_PROPERTY(kelo::ObjectPtr oGridRef MEMBER oGridRef)

public:
    inputsearch();

    ObjectPtr oIngrRef;
    ObjectPtr oGridRef;

    using zebform::Init;
    /// The base class's set-up, then the in-grid text box and its grid.
    Q_INVOKABLE bool Init(const kelo::ObjectPtr& oIngrRef, const kelo::ObjectPtr& oGridRef);

    /// Runs when the user confirms and leaves `inputsearchexp`.
    Q_INVOKABLE void search();
};

} // namespace kelo::ingrid
