#pragma once

#include "kelo_class/zeb_base/controls.h"
#include "kelo_class/zeb_base/zebtextbox.h"

namespace kelo {

/// A read-only box with a button beside it. The button, by a click or by F5, runs a lookup screen with the
/// container, `clookuptable`, `clookuporder` and `clookupfilter`; the row chosen there by Enter fills
/// `returnarray`, and the box shows its `clookupreturnvalue` field. Further fields go where `storedvalues`
/// says; a screen closed without a choice changes nothing.
class lookup_doform : public zebcontainer {
    Q_OBJECT
    Q_PROPERTY(QString clookupform MEMBER clookupform)
    Q_PROPERTY(QString clookuptable MEMBER clookuptable)
    Q_PROPERTY(QString clookuporder MEMBER clookuporder)
    Q_PROPERTY(QString clookupfilter MEMBER clookupfilter)
    Q_PROPERTY(QString clookupreturnvalue MEMBER clookupreturnvalue)
    Q_PROPERTY(QString storedvalues MEMBER storedvalues)
    Q_PROPERTY(kelo::ArrayPtr returnarray MEMBER returnarray)

public:
    lookup_doform();

    QString clookupform;
    QString clookuptable;
    QString clookuporder;
    QString clookupfilter;
    QString clookupreturnvalue;
    /// "field=target,…", a target written as in a method of the container; a target without a point is a
    /// variable.
    QString storedvalues;
    ArrayPtr returnarray;

    zebtextbox& box() const { return *box_; }
    zebcommandbutton& button() const { return *button_; }

    Q_INVOKABLE virtual void lookup();
    Q_INVOKABLE virtual void addstoredvalues();
    /// F5 of the button.
    bool claimsKey(Key key) const override;
    bool handleKey(Key key) override;

private:
    zebtextbox* box_;
    zebcommandbutton* button_;
};

} // namespace kelo
