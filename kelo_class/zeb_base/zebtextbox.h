#pragma once

#include "kelo_class/zeb_base/theme.h"
#include "platform/ui/controls/text_box.h"

namespace kelo {

/// The entry box of every screen.
class zebtextbox : public TextBox {
    Q_OBJECT

public:
    zebtextbox();

    bool Init() override;
    void GotFocus() override;
    /// Runs `Init` again, so that the look follows the state.
    void setEnabled(bool enabled) override;
    /// Stores the current value of a property ("Value" by default) as a settings row.
    Q_INVOKABLE void saveprop(const kelo::Value& cproptype = {}, const kelo::Value& chkvalue = {});

private:
    zeb_base::Recreation recreation_;
};

/// A text box, despite its name.
class zebeditboxq5 : public zebtextbox {
    Q_OBJECT

public:
    bool Init() override;
};

} // namespace kelo
