/*
 * Sets up what the condition dialogs share: the window's behaviour in the constructor, and
 * protected helpers with which a derived dialog prepares its add button, its AND/OR choice and its
 * list of fields with the headings. The helpers work on the controls and the editor passed to them
 * and keep no state here.
 */
#include "kelo_class/trazi/trazidialog.h"

#include "kelo_class/trazi/condition_editor.h"
#include "kelo_class/zeb_base/controls.h"
#include "platform/expr/registration.h"

#include <QHBoxLayout>

namespace kelo::trazi {

KELO_CLASS(trazidialog);

trazidialog::trazidialog() {
    windowType = modal;
    alwaysOnTop = true;
    setAutoCenter(true);
}

void trazidialog::setUpAdding(CommandButton& button, const QString& caption, ConditionEditor& editor) {
    button.setCaption(caption);
    button.setPictureFile("add");
    // The handler holds the editor by reference, so the editor must live as long as the button can
    // be clicked.
    button.after("Click", [this, &editor] {
        editor.addCondition();
        Refresh();
    });
}

void trazidialog::setUpJoin(OptionGroup& join, const QString& all, const QString& any) {
    join.setBorderStyle(0);
    join.layout().setDirection(QBoxLayout::LeftToRight);
    join.button(1).setCaption(all);
    join.button(2).setCaption(any);
    join.setValue(1);
}

QWidget* trazidialog::addLabel(const QString& name, const QString& caption) {
    auto& label = add<zeblabel>(name);
    label.setCaption(caption);
    return label.widget();
}

QHBoxLayout* trazidialog::conditionHeadings(ListBox& fields, TextBox& value, ColumnWidths widths,
                                            int listHeight, const std::array<Heading, 3>& headings) {
    fields.columnWidths = QString("%1,%2,%3").arg(widths.field).arg(widths.op).arg(widths.value);
    // The three columns plus 24: widths of 100, 80 and 120 give a minimum of 324.
    fields.widget()->setMinimumSize(widths.field + widths.op + widths.value + 24, listHeight);
    value.widget()->setMinimumWidth(widths.value);

    // The list's texts are indented by its frame and a margin.
    auto* heads = new QHBoxLayout;
    heads->setSpacing(0);
    heads->setContentsMargins(3, 0, 0, 0);
    const int columnWidths[] = {widths.field, widths.op, widths.value};
    // Headings are matched to widths by position, so they must come as field, operator, value.
    for (size_t column = 0; column < headings.size(); ++column) {
        QWidget* label = addLabel(headings[column].first, headings[column].second);
        label->setFixedWidth(columnWidths[column]);
        heads->addWidget(label);
    }
    // Takes up the spare width, so that the fixed headings stay over their columns in a wider
    // dialog.
    heads->addStretch();
    return heads;
}

} // namespace kelo::trazi
