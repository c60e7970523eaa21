#pragma once

#include "kelo_class/zeb_base/controls.h"
#include "kelo_class/zeb_base/zebform.h"

namespace kelo::kelo_class {

/// Lists a chosen set of the stored scripts of `skripta` in the cursor `cskripta`, and runs the one that the
/// user picks with the procedure of the same name. The form stays open, so scripts run one after another.
/// The list is the grid `sgrid`, created by its name.
class runscript : public zebform {
    Q_OBJECT
    Q_PROPERTY(QString cskriptfilter MEMBER cskriptfilter)

public:
    runscript();

    /// Appended to the list's query: the WHERE clause, and what follows it. The default lists none.
    QString cskriptfilter = "WHERE 0=1";

    bool Init() override;
    /// Reads the list again.
    Q_INVOKABLE void filter();
    using zebform::filter;

private:
    /// Builds the columns once `cskripta` is open; before that it does nothing.
    void setUpGrid(Object& grid);
    void runChosen();
};

} // namespace kelo::kelo_class
