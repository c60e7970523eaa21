/*
 * Holds a column's settings and reports changes to its grid through `columnChanged`; a header
 * reports through the column that owns it. `source` compiles ControlSource when first asked and
 * keeps the result until `bind` drops it and hands the new text to the cell controls. Events of
 * those controls reach the grid through handlers attached in `memberAdded`. A column without a
 * grid just stores its settings.
 */
#include "platform/ui/grid/column.h"

#include "platform/expr/registration.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/grid/grid.h"

namespace kelo {

KELO_CLASS(Column);
KELO_CLASS(Header);

namespace {

void tellGrid(Object* owner) {
    if (auto* column = qobject_cast<Column*>(owner); column && column->grid())
        column->grid()->columnChanged(*column);
}

} // namespace

void Header::setCaption(const QString& caption) {
    caption_ = caption;
    tellGrid(owner());
}

void Header::setForeColor(int color) {
    foreColor_ = color;
    tellGrid(owner());
}

void Header::setAlignment(int alignment) {
    alignment_ = alignment;
    tellGrid(owner());
}

void Header::setPicture(const QString& file) {
    picture_ = file;
    tellGrid(owner());
}

Column::Column() {
    // The names matter: `header` looks up Header1, and Text1 is the initial `currentControl_`.
    // Adding the text box already runs `memberAdded`, at a time when there may be no grid yet.
    add<Header>("Header1");
    add<TextBox>("Text1");
}

Grid* Column::grid() const {
    return qobject_cast<Grid*>(owner());
}

Header* Column::header() const {
    return qobject_cast<Header*>(member("Header1"));
}

BoundControl* Column::currentControl() const {
    // Null also when the name belongs to a member that is no bound control, such as Header1.
    return qobject_cast<BoundControl*>(member(currentControl_));
}

const Expression& Column::source() const {
    if (!source_) {
        QString text = controlSource_.trimmed();
        const cursors::CursorPtr cursor = grid() ? grid()->cursor() : nullptr;
        // A bare field keeps meaning the grid's cursor whichever area is selected.
        if (cursor && !text.contains('.') && cursor->findField(text) >= 0)
            text = cursor->alias().key() + '.' + text;
        // With the alias key `orders` and a field `total`, the text `total` is compiled as
        // `orders.total`, while text with a dot stays as written. An empty source is kept too, as
        // a null expression.
        source_ = text.isEmpty() ? Expression() : Expression(text);
    }
    return *source_;
}

void Column::bind() {
    // The old expression may carry the alias of a former cursor, so it goes first and `source`
    // below compiles it afresh.
    source_.reset();
    const bool bound = grid() && grid()->cursor();
    const QString text = bound && !source().isNull() ? source().text() : QString();
    for (BoundControl* control : membersOf<BoundControl>(*this)) {
        control->setControlSource(text);
        // Either side is enough: a read-only grid locks the controls of a writable column too.
        control->setReadOnly(readOnly_ || (grid() && grid()->isReadOnly()));
    }
}

void Column::setControlSource(const QString& source) {
    controlSource_ = source;
    // Binding comes first, so that the grid does not meet the old expression when it is told.
    bind();
    changed();
}

void Column::setWidth(int width) {
    width_ = std::max(width, 0);
    changed();
}

void Column::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    bind();
}

void Column::setVisible(bool visible) {
    visible_ = visible;
    changed();
}

void Column::setAlignment(int alignment) {
    alignment_ = alignment;
    changed();
}

void Column::setCurrentControlName(const QString& name) {
    currentControl_ = name;
    changed();
}

void Column::setSparse(bool sparse) {
    sparse_ = sparse;
    changed();
}

void Column::setFontName(const QString& name) {
    look_.fontName = name;
    changed();
}

void Column::setFontSize(int points) {
    look_.fontSize = points;
    changed();
}

void Column::setFontBold(bool on) {
    look_.fontBold = on;
    changed();
}

void Column::setBackColor(int color) {
    look_.backColor = color;
    changed();
}

void Column::setForeColor(int color) {
    look_.foreColor = color;
    changed();
}

void Column::setInputMask(const QString& mask) {
    look_.inputMask = mask;
    changed();
}

void Column::setFormat(const QString& functions) {
    look_.format = functions;
    changed();
}

int Column::columnOrder() const {
    const std::vector<Column*> all = grid() ? grid()->columns() : std::vector<Column*>();
    const auto found = std::ranges::find(all, this);
    // Gives 0 for a column that is in no grid, and 1 for the first.
    return found == all.end() ? 0 : static_cast<int>(found - all.begin()) + 1;
}

void Column::memberAdded(Object& member) {
    // The header gets no handlers. They look up the grid when the event comes, not now, because a
    // control can be added before the column has one.
    if (auto* control = qobject_cast<BoundControl*>(&member)) {
        // A choice reaches the row at once, and the row shows it.
        control->after("InteractiveChange", [this] {
            if (grid())
                grid()->cellChanged();
        });
        // The pointer may have moved since the grid last showed it.
        control->after("GotFocus", [this] {
            if (grid())
                grid()->cellEntered();
        });
        control->after("LostFocus", [this] {
            if (grid())
                grid()->cellLeft();
        });
        // A control added later needs the source and the read-only state that the others already
        // have.
        bind();
        changed();
    }
}

void Column::memberRemoved(Object& member) {
    if (qobject_cast<BoundControl*>(&member))
        changed();
}

void Column::changed() {
    if (grid())
        grid()->columnChanged(*this);
}

} // namespace kelo
