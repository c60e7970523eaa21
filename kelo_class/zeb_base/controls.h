#pragma once

#include "kelo_class/zeb_base/theme.h"
#include "platform/ui/controls/button_groups.h"
#include "platform/ui/controls/container.h"
#include "platform/ui/controls/edit_box.h"
#include "platform/ui/controls/graphics.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/list_control.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/controls/timer.h"

// The base classes of the screen elements. Those with an `Init` take their look there, once.

namespace kelo {

class zebeditbox : public EditBox {
    Q_OBJECT

public:
    bool Init() override;
};

/// While it has the focus, the keyboard is in the DOS-compatible mode.
class zebcombobox : public ComboBox {
    Q_OBJECT

public:
    bool Init() override;
    void GotFocus() override;
    void LostFocus() override;
    bool filter(QWidget& part, QEvent& event) override;
    void Destroy() override;
};

class zeblistbox : public ListBox {
    Q_OBJECT

public:
    bool Init() override;
};

class zeblabel : public Label {
    Q_OBJECT

public:
    bool Init() override;
    /// Runs `Init` again, so that the look follows the state.
    void setEnabled(bool enabled) override;

private:
    zeb_base::Recreation recreation_;
};

/// Under the theme its first character is its access key, and "Snimi" and "OK" are bold.
class zebcommandbutton : public CommandButton {
    Q_OBJECT

public:
    bool Init() override;
};

class zebcheckbox : public CheckBox {
    Q_OBJECT

public:
    bool Init() override;
    /// Stores the current value of a property ("Value" by default) as a settings row.
    Q_INVOKABLE void saveprop(const kelo::Value& cproptype = {}, const kelo::Value& chkvalue = {});
};

/// Transparent, without a border.
class zebcontainer : public Container {
    Q_OBJECT

public:
    zebcontainer();
    bool Init() override;
};

/// Transparent.
class zebshape : public Shape {
    Q_OBJECT

public:
    bool Init() override;
};

/// Two pages, in the colour of the main menu's command bars.
class zebpageframe : public PageFrame {
    Q_OBJECT

public:
    zebpageframe();
    bool Init() override;
};

class zebcommandgroup : public CommandGroup {
    Q_OBJECT

public:
    zebcommandgroup() { setButtonCount(2); }
};

class zeboptiongroup : public OptionGroup {
    Q_OBJECT

public:
    zeboptiongroup() { setButtonCount(2); }
};

class zebimage : public Image {
    Q_OBJECT
};

class zebline : public Line {
    Q_OBJECT
};

class zebspinner : public Spinner {
    Q_OBJECT
};

class zebtimer : public Ticker {
    Q_OBJECT
};

class zeboptionbutton : public OptionButton {
    Q_OBJECT
};

class zeboleboundcontrol : public OleBoundControl {
    Q_OBJECT
};

} // namespace kelo
