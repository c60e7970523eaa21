/*
 * Builds the body of a form as a two-column grid over a stretch and a row of buttons, and fetches
 * the session object or raises an error. Boxes and full-width rows share one row counter, so the
 * fields stand in the order of the calls.
 */
#include "kelo_class/kelo_class/user_forms.h"

#include "platform/core/error.h"
#include "procs/kelofunc/session_object.h"

#include <QBoxLayout>
#include <QGridLayout>

namespace kelo {

UserFormLayout::UserFormLayout(Control& owner)
    : owner_(owner), grid_(new QGridLayout), buttons_(new QHBoxLayout) {
    auto* column = new QVBoxLayout(owner.surface());
    column->addLayout(grid_);
    column->addStretch();
    column->addLayout(buttons_);
    // The stretch comes first in the row and takes the spare width, so the buttons gather at the
    // right.
    buttons_->addStretch();
}

void UserFormLayout::addBox(const QString& caption, Control& box) {
    auto& label = owner_.add<zeblabel>("lbl" + box.name());
    label.setCaption(caption);
    // The counter moves on only with the box, so the first label and box take cells (0, 0) and (0,
    // 1).
    grid_->addWidget(label.widget(), rows_, 0);
    grid_->addWidget(box.widget(), rows_++, 1);
}

void UserFormLayout::addRow(Control& control) {
    grid_->addWidget(control.widget(), rows_++, 0, 1, 2);
}

zebcommandbutton& UserFormLayout::addButton(const QString& caption, const QString& picture) {
    auto& button = owner_.add<zebcommandbutton>(caption);
    button.setCaption(caption);
    button.setPictureFile(picture);
    buttons_->addWidget(button.widget());
    return button;
}

Object& requireSessionObject() {
    if (Object* settings = sessionObject())
        return *settings;
    throw Error(errors::unknownVariable, "Varijabla OAPPSET ne postoji.");
}

} // namespace kelo
