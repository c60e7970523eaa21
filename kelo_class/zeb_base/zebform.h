#pragma once

#include "platform/ui/form_set.h"
#include "platform/ui/toolbar.h"

namespace kelo {

/// The base of every form. It has no close box, and switches the text cursor on.
class zebform : public Form {
    Q_OBJECT
    Q_PROPERTY(QString shorcutmenu MEMBER shorcutmenu)

public:
    zebform();

    /// For derived forms.
    QString shorcutmenu;

    bool Init() override;
    void Activate() override;
};

/// With one form, Form1.
class zebformset : public FormSet {
    Q_OBJECT

public:
    zebformset();
};

class zebtoolbar : public Toolbar {
    Q_OBJECT

public:
    zebtoolbar();
};

class zebseparator : public Separator {
    Q_OBJECT
};

} // namespace kelo
