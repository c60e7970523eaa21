#pragma once

#include "kelo_class/ingrid/ingrid.h"

// The older in-grid search cell of the older screens. It searches through the data cursor unless told
// otherwise, and each character typed then opens the popup "Traži" with the text so far, which fills the
// cursor again with the rows whose column equals the value (the HAVING). "%" is no search character here,
// and the column header takes another colour while there is typed text. The Enter that confirms the popup
// ends the search as an Enter in the cell does, so the screen's `prekid` guards the next move.

namespace kelo::older {

/// Its name in the registry, with its library's, by which the older screens' list grids create it.
inline constexpr const char* ingridClass = "matform.ingrid";

class ingrid : public kelo::ingrid::ingrid {
    Q_OBJECT

public:
    /// Adds `lsqlsearch`, on.
    bool Init() override;
    void KeyPress(int code, int state) override;

private:
    void colourHeader();
    void openSearchPopup();
};

} // namespace kelo::older
