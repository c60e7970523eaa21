#pragma once

#include "kelo_class/zeb_base/zebform.h"
#include "platform/ui/command_bars/command_bars.h"

namespace kelo {

/// A form with the ribbon `Ribbon`, which the menu program `Tavresh` builds. Without that program the form
/// is not created.
class tavreshform : public zebform {
    Q_OBJECT

public:
    tavreshform();
    bool Init() override;

private:
    CommandBars* manager() const;
    void fillFontLists();
};

} // namespace kelo
