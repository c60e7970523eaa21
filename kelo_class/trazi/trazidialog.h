#pragma once

#include "kelo_class/zeb_base/zebform.h"

namespace kelo::trazi {

/// The base of the condition dialogs: centred, modal and always on top.
class trazidialog : public zebform {
    Q_OBJECT

public:
    trazidialog();
};

} // namespace kelo::trazi
