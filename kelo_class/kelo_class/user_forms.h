#pragma once

#include "kelo_class/zeb_base/controls.h"

class QGridLayout;
class QHBoxLayout;

// What the forms of users and rights share: labelled boxes in a column, buttons in a row below them.

namespace kelo {

class UserFormLayout {
public:
    explicit UserFormLayout(Control& owner);

    /// A label and its box in the next row; the label is named for the box ("lbl" + its name).
    void addBox(const QString& caption, Control& box);
    /// Any control across the next row.
    void addRow(Control& control);
    zebcommandbutton& addButton(const QString& caption, const QString& picture);

private:
    Control& owner_;
    QGridLayout* grid_;
    QHBoxLayout* buttons_;
    int rows_ = 0;
};

/// `oappset`; error 12 naming it when there is none.
Object& requireSessionObject();

} // namespace kelo
