// The widgets of the two list controls.

#include "platform/core/scoped.h"
#include "platform/expr/error_handling.h"
#include "platform/expr/registration.h"
#include "platform/ui/controls/list_control.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace kelo {
namespace {

// Asks the owning control before its list opens, and makes the list wide enough for its columns.
class DropDownWidget : public QComboBox {
public:
    // Returning before the base call is what keeps the list closed: for a read-only control, or
    // when a DropDown handler prevents it.
    void showPopup() override {
        auto* control = static_cast<ComboBox*>(Control::of(this));
        if (!control || control->isReadOnly() || !control->raise("DropDown"))
            return;
        // The sum starts with two scroll bar widths, as slack beside the columns. With a 16-pixel
        // bar and columns of 80 and 40 it comes to 152.
        int needed = 2 * style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        for (int column = 0; column < model()->columnCount(); ++column)
            needed += view()->sizeHintForColumn(column);
        // A minimum, so a wider box still gets a wider list. It has to be set before the base
        // class lays out and shows the popup.
        view()->setMinimumWidth(needed);
        QComboBox::showPopup();
    }
};

/// Paints a mover bar, three grip lines, at the left of each item, and the item beside it.
class MoverBarDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The bar belongs to the first column; further columns are painted as usual.
        if (index.column() != 0)
            return QStyledItemDelegate::paint(painter, option, index);
        // QRect::right() is the last pixel inside, so in a row starting at 0 the bar ends at 13,
        // its lines run from 3 to 10, and the item starts at 14.
        const QRect bar(option.rect.left(), option.rect.top(), barWidth, option.rect.height());
        // Saved and restored around the lines, so that their pen does not carry over into the
        // painting of the item.
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        for (const int offset : {-3, 0, 3})
            painter->drawLine(bar.left() + 3, bar.center().y() + offset, bar.right() - 3,
                              bar.center().y() + offset);
        painter->restore();
        QStyleOptionViewItem item(option);
        item.rect.setLeft(bar.right() + 1);
        QStyledItemDelegate::paint(painter, item, index);
    }

    // Adds the width that paint takes from the first column, or columns sized to their contents
    // would cut the text off.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        return index.column() == 0 ? size + QSize(barWidth, 0) : size;
    }

private:
    static constexpr int barWidth = 14;
};

} // namespace

/// A drop-down list, into which with Style 0 a text of the user's own can be typed.
KELO_CLASS(ComboBox);
/// A list of items, of which one or several can be chosen.
KELO_CLASS(ListBox);

// ComboBox

ComboBox::ComboBox() : ListControl(new DropDownWidget) {
    // The model goes in before the view, since setView gives the combo box's current model to the
    // new view.
    box().setModel(&model());
    box().setView(makeView());
    // Otherwise Enter on a typed text would add a row to the model that the control's own items
    // know nothing of.
    box().setInsertPolicy(QComboBox::NoInsert);
    // Unlike a combo box's default policy, this gives no focus by the wheel; filter relies on that
    // to tell scrolling past from use.
    box().setFocusPolicy(Qt::StrongFocus);
    box().setMinimumContentsLength(10);
    // Qt sends activated for the user's choice and not for setCurrentIndex, so no isShowing test
    // is needed. Rows count from 0, items from 1.
    connect(&box(), &QComboBox::activated, this, [this](int row) { guardEvent([&] { pick(row + 1); }); });
    // A new QComboBox is not editable, so this call really switches the style and sets up the line
    // edit.
    setStyle(0);
}

QComboBox& ComboBox::box() const {
    return *static_cast<QComboBox*>(widget());
}

QTreeView& ComboBox::view() const {
    return *static_cast<QTreeView*>(box().view());
}

int ComboBox::style() const {
    return box().isEditable() ? 0 : dropDownList;
}

// Any style other than 2 makes the box editable, and style() then reads back 0.
void ComboBox::setStyle(int style) {
    // Without this return, setting the same style again would connect the same line edit twice,
    // and each typed text would be handled twice.
    if (box().isEditable() == (style != dropDownList))
        return;
    box().setEditable(style != dropDownList);
    // Switching to editable creates a new line edit, so completer, read-only state and connection
    // must be set each time. The completer goes because it would add text that was not typed.
    if (QLineEdit* edit = box().lineEdit()) {
        box().setCompleter(nullptr);
        edit->setReadOnly(isReadOnly());
        connect(edit, &QLineEdit::textEdited, this,
                [this](const QString& text) { guardEvent([&] { typedText(text); }); });
    }
    showValue();
}

void ComboBox::setReadOnly(bool readOnly) {
    BoundControl::setReadOnly(readOnly);
    if (box().lineEdit())
        box().lineEdit()->setReadOnly(readOnly);
}

void ComboBox::showChoice() {
    // Qt draws the placeholder when no row is current. In the colour of the button text it looks
    // like an ordinary value.
    if (showsAnyValue) {
        QPalette colours = box().palette();
        colours.setBrush(QPalette::PlaceholderText, colours.buttonText());
        box().setPalette(colours);
        box().setPlaceholderText(displayValue());
    }
    // No chosen item, index 0, becomes row -1, which is Qt's "none".
    box().setCurrentIndex(listIndex() - 1);
    // Needed for a text that is no item's. When the text is right already it is left alone, as
    // setting it would move the cursor to the end.
    if (box().isEditable() && box().currentText() != displayValue())
        box().setEditText(displayValue());
}

void ComboBox::enter() {
    if (box().lineEdit())
        box().lineEdit()->selectAll();
}

bool ComboBox::filter(QWidget& part, QEvent& event) {
    // Scrolling past a box must not change its value.
    return (event.type() == QEvent::Wheel && !box().hasFocus()) || Control::filter(part, event);
}

// ListBox

ListBox::ListBox() : ListControl(makeView()) {
    // Setting the model gives the view a new selection model, so the connection below must come
    // after it.
    view().setModel(&model());
    connect(view().selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Changes made by showChoice or SetSelected are not picks. An invalid current index has
        // row -1 and so picks 0, no item.
        if (!isShowing() && !selecting_)
            guardEvent([this] { pick(view().currentIndex().row() + 1); });
    });
}

QTreeView& ListBox::view() const {
    return *static_cast<QTreeView*>(widget());
}

bool ListBox::multiSelect() const {
    return view().selectionMode() == QAbstractItemView::ExtendedSelection;
}

void ListBox::setMultiSelect(bool on) {
    view().setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void ListBox::showChoice() {
    using Selection = QItemSelectionModel;
    // With multiple selection just the current row moves, and the rows the user has selected stay
    // selected.
    view().selectionModel()->setCurrentIndex(model().index(listIndex() - 1, 0),
                                             multiSelect() ? Selection::NoUpdate
                                                           : Selection::ClearAndSelect | Selection::Rows);
    if (!multiSelect() && listIndex() == 0)
        view().clearSelection();
}

void ListBox::setMoverBars(bool on) {
    if (on == moverBars_)
        return;
    moverBars_ = on;
    // The view does not own its delegate, so the earlier one is deleted here, after the view has
    // stopped using it.
    QAbstractItemDelegate* earlier = view().itemDelegate();
    view().setItemDelegate(on ? new MoverBarDelegate(&view()) : new QStyledItemDelegate(&view()));
    delete earlier;
}

bool ListBox::Selected(int index) const {
    return view().selectionModel()->isRowSelected(index - 1);
}

void ListBox::SetSelected(int index, bool selected) {
    using Selection = QItemSelectionModel;
    // With single selection this goes through the list index and so changes the value. If item 3
    // is chosen, deselecting 3 clears the choice and deselecting 2 does nothing.
    if (!multiSelect()) {
        if (selected || index == listIndex())
            setListIndex(selected ? index : 0);
        return;
    }
    const Scoped selecting(selecting_, true);
    view().selectionModel()->select(model().index(index - 1, 0),
                                    (selected ? Selection::Select : Selection::Deselect) | Selection::Rows);
}

// The keys refused here are ones that handleKey carries out: moving an item, and Down while
// nothing is chosen.
bool ListBox::usesKey(Key key) const {
    if (moverBars_ && (key.is("Ctrl+Up") || key.is("Ctrl+Down")))
        return false;
    return Control::usesKey(key) && !(key.is("Down") && listIndex() == 0 && listCount() > 0);
}

bool ListBox::handleKey(Key key) {
    if (moverBars_ && listIndex() > 0 && (key.is("Ctrl+Up") || key.is("Ctrl+Down"))) {
        // At either end the target is 0 or listCount() + 1, which moveItem ignores; the key still
        // counts as handled.
        moveItem(listIndex(), listIndex() + (key.is("Ctrl+Up") ? -1 : 1));
        return true;
    }
    if (key.is("Down")) { // Qt would start from the second item
        // Neither flag is set here, so the new selection reaches pick just as a click does.
        view().setCurrentIndex(model().index(0, 0));
        return true;
    }
    // The key counts as handled when a DblClick handler prevented the default; otherwise Enter
    // goes on to its usual effect.
    return key.is("Enter") && listIndex() > 0 && !raise("DblClick");
}

bool ListBox::filterMove(QEvent& event) {
    const QEvent::Type type = event.type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    const auto& mouse = static_cast<QMouseEvent&>(event);
    const QPoint at = mouse.position().toPoint();
    switch (type) {
    case QEvent::MouseButtonPress:
        pressedAt_ = at;
        moving_ = false;
        // The view still gets the press and chooses the item, which is the one moveItem takes on
        // release.
        return false;
    case QEvent::MouseMove:
        if (!(mouse.buttons() & Qt::LeftButton) || !view().indexAt(pressedAt_).isValid() || listIndex() == 0)
            return false;
        // Once the drag distance is reached, moving_ stays set even if the mouse comes back to
        // where it started.
        moving_ = moving_ || (at - pressedAt_).manhattanLength() >= QApplication::startDragDistance();
        // The view would move the choice along with the mouse.
        return true;
    case QEvent::MouseButtonRelease: {
        // The button is tested first, so releasing another button does not end the move. The
        // exchange resets moving_ for the next press.
        if (mouse.button() != Qt::LeftButton || !std::exchange(moving_, false))
            return false;
        // Outside the items indexAt is invalid and this is 0: above the view the item then goes
        // first, elsewhere last.
        const int over = view().indexAt(at).row() + 1;
        moveItem(listIndex(), over > 0 ? over : at.y() < 0 ? 1 : listCount());
        // Neither a click nor a choice of the item under the mouse.
        indexAtPress_ = 0;
        return true;
    }
    default: return false;
    }
}

bool ListBox::filter(QWidget& part, QEvent& event) {
    if (moverBars_ && !multiSelect() && &part == view().viewport() && filterMove(event))
        return true;
    const bool isPress = event.type() == QEvent::MouseButtonPress;
    if (&part == view().viewport() && (isPress || event.type() == QEvent::MouseButtonRelease)) {
        // A click on the item that is chosen already changes no selection, but is a click all the same.
        const auto& mouse = static_cast<QMouseEvent&>(event);
        const int index = view().indexAt(mouse.position().toPoint()).row() + 1;
        // The filter runs before the view sees the press, so this is the earlier choice. With item
        // 2 chosen, a click on 2 raises Click here; a click on 4 compares 4 with 2 and leaves
        // Click to pick.
        if (isPress)
            indexAtPress_ = listIndex();
        else if (mouse.button() == Qt::LeftButton && !multiSelect() && index > 0 &&
                 index == std::exchange(indexAtPress_, 0))
            raise("Click");
    }
    return Control::filter(part, event);
}

} // namespace kelo
