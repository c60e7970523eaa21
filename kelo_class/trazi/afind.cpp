/*
 * Steps through a cursor and stops where the shown text of one field, or of an expression, begins
 * with the typed text. Init remembers the selected cursor; each press of the search button runs
 * trazi, which takes the cursor from searched, walks it in findNext and then moves the focus. The
 * place reached is kept in the cursor's own pointer, so whatever moves that pointer between two
 * presses also moves the start of the next search.
 */
#include "kelo_class/trazi/afind.h"

#include "kelo_class/trazi/held_place.h"
#include "kelo_class/trazi/invalid_value.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"

#include <QGridLayout>

namespace kelo::trazi {
namespace {

/// As a grid shows the value: numbers with the field's decimals, dates in the session's form.
QString shownText(const Value& value, const tables::Field* field) {
    // Without a field, as for an expression, there are no decimals to go by and a number takes the
    // general display form.
    if (value.isNumber() && field)
        return formatDecimals(value.number(), field->decimals, settings());
    return displayText(value, settings());
}

/// What the searched field names: a field of the cursor, or else an expression of its row.
struct SearchedField {
    int field = -1;
    Expression expression;

    SearchedField(cursors::Cursor& cursor, const QString& source) {
        const qsizetype dot = source.lastIndexOf(u'.');
        const bool ofCursor = dot < 0 || Name(source.left(dot)) == cursor.alias();
        // For KUPCI.NAZIV on the cursor KUPCI the dot is at 5 and the name looked up is NAZIV.
        // Without a dot lastIndexOf gives -1, so mid(0) takes the whole source. A foreign alias or
        // an unknown name leaves the index negative, and the source is then read as an expression.
        field = ofCursor ? cursor.findField(source.mid(dot + 1)) : -1;
        if (field < 0)
            expression = Expression(source);
    }
    QString shownIn(cursors::Cursor& cursor) const {
        if (field >= 0)
            return shownText(cursor.value(field), &cursor.layout().field(field));
        return shownText(expression.evaluate(&cursor), nullptr);
    }
};

} // namespace

KELO_CLASS(afind);

afind::afind()
    : findfildname_(add<zebtextbox>("findfildname")), findvalue_(add<zebtextbox>("findvalue")),
      opcije_(add<zeboptiongroup>("opcije")) {
    setCaption("Traži");
    windowType = modal;
    alwaysOnTop = true;
    borderStyle = fixedDialog;
    setAutoCenter(true);

    auto& label = add<zeblabel>("Label1");
    label.setCaption("Traži po polju");
    auto& equals = add<zeblabel>("Label2");
    equals.setCaption("=");
    findfildname_.setValue("");
    // The user cannot type here, so the field name has to be set from code before a search.
    findfildname_.setEnabled(false);
    findfildname_.widget()->setMinimumWidth(160);
    findvalue_.setValue("");
    findvalue_.widget()->setMinimumWidth(200);

    opcije_.setBorderStyle(0);
    opcije_.layout().setDirection(QBoxLayout::LeftToRight);
    opcije_.button(1).setCaption("Od početka");
    opcije_.button(2).setCaption("Od odabranog zapisa ");
    // Choice 2 goes on from the current row; findNext tests for choice 1 to start at the top.
    opcije_.setValue(2);

    auto& search = add<zebcommandbutton>("cmdTrazi");
    search.setCaption("\\<Traži");
    search.setPictureFile("find");
    search.setDefault(true);
    search.after("Click", [this] { call("trazi"); });
    auto& cancel = add<zebcommandbutton>("cmdOdustajem");
    cancel.setCaption("\\<Odustajem");
    cancel.setPictureFile("cancel");
    cancel.cancel = true;
    cancel.after("Click", [this] { call("Release"); });

    // The surface owns this layout and addLayout hands the button row over to it, so neither is
    // deleted here.
    auto* grid = new QGridLayout(surface());
    grid->addWidget(label.widget(), 0, 0, 1, 3);
    grid->addWidget(findfildname_.widget(), 1, 0);
    grid->addWidget(equals.widget(), 1, 1);
    grid->addWidget(findvalue_.widget(), 1, 2);
    grid->addWidget(opcije_.widget(), 2, 0, 1, 3, Qt::AlignLeft);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(search.widget());
    buttons->addWidget(cancel.widget());
    grid->addLayout(buttons, 3, 0, 1, 3);
    grid->setColumnStretch(2, 1);
}

bool afind::Init() {
    zebform::Init();
    // Taken once, so selecting another work area later does not change what the fallback in
    // searched returns.
    selected_ = cursors::WorkAreas::current().cursorIn(cursors::WorkAreas::current().selected());
    return true;
}

Object* afind::grid() const {
    // A cell control belongs to a column and the column to the grid, hence two steps up, each of
    // which may end in null.
    Object* column = focusobj ? focusobj->owner() : nullptr;
    return column ? column->owner() : nullptr;
}

std::shared_ptr<cursors::Cursor> afind::searched() const {
    const cursors::WorkAreas& areas = cursors::WorkAreas::current();
    const QString source = trimmed(findfildname_.value().textOrEmpty());
    const qsizetype dot = source.lastIndexOf(u'.');
    if (cursors::CursorPtr named = dot > 0 ? areas.find(source.left(dot)) : nullptr)
        return named;
    // A bare field is one of the grid's record source.
    if (Object* owner = grid(); owner && owner->hasProperty("RecordSource")) {
        if (cursors::CursorPtr shown = areas.find(owner->get("RecordSource").textOrEmpty()))
            return shown;
    }
    return selected_ ? selected_ : cursors::cursorOf();
}

void afind::trazi() {
    cursors::CursorPtr cursor;
    std::optional<HeldPlace> held;
    try {
        cursor = searched();
        // The place has to be held before findNext moves the pointer. When searched itself throws,
        // there is no place yet and nothing to restore.
        held.emplace(*cursor);
        if (!findNext(*cursor))
            return;
    } catch (const Error&) {
        if (held)
            held->restore();
        return refuseInvalidValue(findvalue_);
    }
    Object* const searchedGrid = grid();
    if (searchedGrid)
        searchedGrid->call("SetFocus");
    // The order matters: the value box takes the focus after the grid has had it, so the user can
    // go on typing or searching.
    findvalue_.SetFocus();
    if (searchedGrid)
        searchedGrid->call("Refresh");
}

bool afind::findNext(cursors::Cursor& cursor) {
    const SearchedField source(cursor, trimmed(findfildname_.value().textOrEmpty()));
    const Value& typed = findvalue_.value();
    const tables::Field* field = source.field >= 0 ? &cursor.layout().field(source.field) : nullptr;
    // A typed value that is not text is written the way the rows are, so that both sides have the
    // same decimals. The comparison is case-sensitive and by prefix: 12 finds 12 and 125, and an
    // empty text fits every row.
    const QString wanted = trimmed(typed.isText() ? typed.text() : shownText(typed, field));

    // From the top, the first row counts too.
    const bool fromTop = opcije_.value() == Value(1) || cursor.isPastLast();
    if (fromTop) {
        // Switched back to continuing, or the next press would find the same first match again.
        opcije_.setValue(2);
        Refresh();
        cursor.goTop();
    }
    // The smallest number lets every row pass the test below. When continuing from record 5, the
    // walk still begins at the top, but records up to 5 are passed over and 6 is the lowest that
    // can match.
    const tables::RecordNumber after =
        fromTop ? std::numeric_limits<tables::RecordNumber>::min() : cursor.recordNumber();
    for (cursor.goTop(); !cursor.isPastLast(); cursor.skip()) {
        if (cursor.recordNumber() > after && trimmed(source.shownIn(cursor)).startsWith(wanted))
            return true;
    }
    return false;
}

} // namespace kelo::trazi
