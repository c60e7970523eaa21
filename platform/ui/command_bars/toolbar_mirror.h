#pragma once

#include "platform/ui/command_bars/bars.h"
#include "platform/ui/controls/buttons.h"

namespace kelo {

/// Shows the buttons of a toolbar, which itself stays hidden, as a command bar of the main window. Each
/// item has the name of its button, follows its picture, tool tip and state, and presses it.
class commandbar : public ButtonBar {
    Q_OBJECT
    Q_PROPERTY(kelo::Value MasterToolbar READ masterToolbar WRITE setMasterToolbar)
    Q_PROPERTY(bool Skip READ isSkipped WRITE setSkipped)

public:
    /// The toolbar, or an expression for it such as "THISFORM.datatoolbar".
    const Value& masterToolbar() const { return master_; }
    void setMasterToolbar(const Value& toolbar);
    /// Disables all items, whatever the state of their buttons.
    bool isSkipped() const { return skipped_; }
    void setSkipped(bool skipped);

protected:
    bool prepare() override;
    void dispose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Reflection {
        QPointer<BarItem> item;
        QPointer<Control> original;
    };
    void build();
    void reflect(Control& original);
    void follow();

    Value master_ = "";
    std::vector<Reflection> reflections_;
    bool skipped_ = false;
};

} // namespace kelo
