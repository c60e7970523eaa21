#pragma once

#include "kelo_class/zeb_base/controls.h"
#include "kelo_class/zeb_base/zebform.h"

namespace kelo {

/// The box that `dialog` shows: the message, and beside it a column of buttons.
class msgform : public zebform {
    Q_OBJECT

public:
    msgform();

    Q_INVOKABLE bool Init(const QString& message, const QString& title = "Poruka",
                          const QString& captions = {});
    Q_INVOKABLE void set_poruka(const QString& message);
    /// A button for each of the words between commas.
    Q_INVOKABLE void set_opcije(const QString& captions);
    /// Hands the number of the button to `mydialog` and closes the box.
    Q_INVOKABLE void opcije_click();

private:
    zebcommandgroup& opcije_;
    zebeditbox& poruka_;
};

} // namespace kelo
