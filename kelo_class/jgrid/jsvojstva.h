#pragma once

#include "kelo_class/agrid/sgrid.h"
#include "kelo_class/jgrid/jgrid.h"
#include "kelo_class/zeb_base/zebform.h"

namespace kelo {

/// The properties dialog of the data-grid wrapper: a row per column in the cursor `cgridsett` (which stays
/// open after the dialog), with its visibility, caption, aggregate, total prefix and format, and the page
/// texts. "Spremi" writes the set-up back to the wrapper and initialises it again; "Odustajem" writes
/// nothing.
class jsvojstva : public zebform {
    Q_OBJECT
    Q_PROPERTY(kelo::ObjectPtr orefer MEMBER orefer)

public:
    jsvojstva();

    ObjectPtr orefer;

    Q_INVOKABLE bool Init(const kelo::ObjectPtr& oreferArgument);
    /// Writes the rows of `cgridsett` and the page texts back into the wrapper, and runs its `Init`.
    Q_INVOKABLE void makeinitstring();

private:
    jgrid& wrapper() const;
    void fillSettings();
    void buildList();

    zebpageframe& pages_;
    sgrid& list_;
    std::array<zebeditbox*, 5> texts_{};
};

} // namespace kelo
