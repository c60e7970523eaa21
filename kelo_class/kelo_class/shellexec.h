#pragma once

#include "kelo_class/zeb_base/controls.h"

namespace kelo {

/// Opens the file `cdatoteka` with the desktop's program for it. A failure gives no message.
class shellexec : public zebcommandbutton {
    Q_OBJECT
    Q_PROPERTY(QString cdatoteka MEMBER cdatoteka)

public:
    shellexec();

    QString cdatoteka;

    void Click() override;
};

} // namespace kelo
