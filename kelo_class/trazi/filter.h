#pragma once

#include "kelo_class/trazi/condition_dialog.h"

namespace kelo::trazi {

/// Sets the row filter of the cursor from conditions on its fields, or clears it when there are none, and
/// closes with the pointer on the first row. The filter stays on the cursor.
class filter : public ConditionDialog {
    Q_OBJECT

public:
    filter();
    bool Init() override;

protected:
    void run() override;
};

} // namespace kelo::trazi
