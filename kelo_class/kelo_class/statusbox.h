#pragma once

#include "kelo_class/zeb_base/controls.h"

namespace kelo {

/// The status line of the main window. It is hidden until its first message.
class statusbox : public zebcontainer {
    Q_OBJECT
    Q_PROPERTY(QString message READ message WRITE setMessage)

public:
    statusbox();

    QString message() const { return label_.caption(); }
    void setMessage(const QString& text);

private:
    zeblabel& label_;
};

} // namespace kelo
