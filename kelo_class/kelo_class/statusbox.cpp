/*
 * Keeps the message in the caption of a single label, so reading `message` returns what is on
 * show; setting it also places the box and makes it visible.
 */
#include "kelo_class/kelo_class/statusbox.h"

#include "platform/expr/registration.h"
#include "procs/kelofunc/main_window_setup.h"

#include <QBoxLayout>

namespace kelo {

statusbox::statusbox() : label_(add<zeblabel>("Label1")) {
    constexpr int leftBottomRight = 2 + 4 + 8;
    anchor = leftBottomRight;
    setBorderWidth(1);
    setHeight(26);
    setVisible(false);
    label_.setCaption({});
    auto* row = new QHBoxLayout(surface());
    row->setContentsMargins(6, 1, 6, 1);
    row->addWidget(label_.widget());
}

void statusbox::setMessage(const QString& text) {
    label_.setCaption(text);
    // Without a main menu object the box is shown where it stands.
    if (mainMenuObject())
        placeStatusBox(*this);
    setVisible(true);
}

KELO_CLASS(statusbox);

} // namespace kelo
