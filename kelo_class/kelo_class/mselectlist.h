#pragma once

#include "kelo_class/zeb_base/zebform.h"

namespace kelo {

/// A modal list in which several items can be selected. The caller fills `listboxitem`, shows the form and
/// then reads the selection; both buttons only close the form.
class mselectlist : public zebform {
    Q_OBJECT

public:
    mselectlist();
};

} // namespace kelo
