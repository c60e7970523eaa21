#pragma once

#include "kelo_class/trazi/condition_dialog.h"

namespace kelo::trazi {

/// Finds the first row, in the current order and filter, that meets conditions on several fields, and
/// closes with the pointer on it. Otherwise the pointer stays where it was.
class find : public ConditionDialog {
    Q_OBJECT

public:
    find();

protected:
    void run() override;
};

} // namespace kelo::trazi
