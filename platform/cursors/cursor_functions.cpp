#include "platform/cursors/cursor_errors.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"

// The built-in functions of work areas and cursors. A cursor is named by its alias or its area's number;
// without one the selected area's is meant.

namespace kelo::cursors {
namespace {

using Area = std::optional<Value>;

/// Null when the area is empty; error 13 for an alias that is not open.
CursorPtr cursorAt(const Area& area) {
    WorkAreas& areas = WorkAreas::current();
    if (!area || area->isFalse()) {
        if (Cursor* probing = Cursor::probing())
            return CursorPtr(CursorPtr(), probing); // held by whoever is probing it
        return areas.cursorIn(areas.selected());
    }
    if (area->isNumber())
        return areas.cursorIn(area->toInt() == 0 ? areas.selected() : area->toInt());
    if (!area->isText())
        throw Error(errors::badArgument, "Radno područje se zadaje aliasom ili brojem.");
    return areas.get(area->text().trimmed());
}

CursorPtr requiredAt(const Area& area) {
    if (CursorPtr cursor = cursorAt(area))
        return cursor;
    throw Error(errors::noTableInArea, "U odabranom radnom području nije otvorena tablica.");
}

/// What a function asks of the cursor in an area; false, 0 or "" when the area is empty.
template <auto ask>
auto about(const Area& area) {
    const CursorPtr cursor = cursorAt(area);
    return cursor ? ask(*cursor) : decltype(ask(*cursor))();
}

/// A field given by its name, which may carry an alias, or by its number from 1.
int fieldOf(Cursor& cursor, const Value& field) {
    if (field.isNumber()) {
        const int number = field.toInt();
        if (number < 1 || number > cursor.fieldCount())
            throw Error(errors::badArgument, QString("Polje %1 ne postoji.").arg(number));
        return number - 1;
    }
    const QString name = field.text().trimmed();
    return cursor.field(name.mid(name.lastIndexOf(u'.') + 1));
}

Value fieldState(const Value& field, const Area& area) {
    const CursorPtr cursor = requiredAt(area);
    if (field.isNumber() && field.toInt() == -1) {
        QString states = QString::number(static_cast<int>(cursor->fieldState(-1)));
        for (int each = 0; each < cursor->fieldCount(); ++each)
            states += QString::number(static_cast<int>(cursor->fieldState(each)));
        return states;
    }
    const int position = field.isNumber() && field.toInt() == 0 ? -1 : fieldOf(*cursor, field);
    return static_cast<int>(cursor->fieldState(position));
}

/// Reports a failure by its result, as the platform's update functions do, and keeps the error for AERROR.
bool reported(const std::function<void()>& step) {
    if (std::optional<Error> failure = attempt(step)) {
        session().errors.last = std::move(failure);
        return false;
    }
    return true;
}

bool tableUpdate(const Area& rows, const Area& force, const Area& area) {
    const CursorPtr cursor = requiredAt(area);
    const bool allRows = rows && (rows->isTrue() || (rows->isNumber() && rows->toInt() > 0));
    const bool forced = force && force->isTrue();
    return reported([&] { cursor->update(allRows, forced); });
}

int tableRevert(const Area& allRows, const Area& area) {
    return requiredAt(area)->revert(allRows && allRows->isTrue());
}

bool isBufferingProperty(const QString& property) {
    if (property.trimmed().compare("buffering", Qt::CaseInsensitive) == 0)
        return true;
    throw Error(errors::unknownProperty, QString("Svojstvo %1 ne postoji.").arg(property.trimmed()));
}

bool setProperty(const QString& property, const Value& value, const Area& area) {
    isBufferingProperty(property);
    const int mode = value.isNumber() ? value.toInt() : 0;
    if (mode < 1 || mode > 5)
        throw Error(errors::badArgument, "Način međuspremnika je broj od 1 do 5.");
    requiredAt(area)->setBuffering(mode == 1   ? Buffering::None
                                   : mode <= 3 ? Buffering::Row
                                               : Buffering::Table);
    return true;
}

int getProperty(const QString& property, const Area& area) {
    isBufferingProperty(property);
    return static_cast<int>(requiredAt(area)->buffering());
}

int selectFunction(const Area& area) {
    WorkAreas& areas = WorkAreas::current();
    if (area && area->isText())
        return areas.areaOf(area->text().trimmed());
    if (area && area->isNumber() && area->toInt() == 1)
        return areas.lowestFree();
    return areas.selected();
}

bool used(const Area& area) {
    if (area && area->isText())
        return WorkAreas::current().find(area->text().trimmed()) != nullptr;
    return cursorAt(area) != nullptr;
}

QString aliasFunction(const Area& area) {
    const CursorPtr cursor = cursorAt(area);
    return cursor ? cursor->alias().upper() : QString();
}

QString fieldName(int number, const Area& area) {
    const CursorPtr cursor = cursorAt(area);
    if (!cursor || number < 1 || number > cursor->fieldCount())
        return {};
    return cursor->layout().field(number - 1).name.toUpper();
}

bool seekFunction(const Value& key, const Area& area, const std::optional<QString>& tag) {
    const CursorPtr cursor = requiredAt(area);
    if (tag)
        cursor->setOrder(*tag);
    return cursor->seek(key);
}

QString currentDatabase() {
    const tables::ContainerPtr& database = WorkAreas::current().currentDatabase();
    return database ? database->path().toUpper() : QString();
}

} // namespace

/// Whether the record pointer is past the last row of the area.
KELO_BUILT_IN("EOF", about<[](Cursor& cursor) { return cursor.isPastLast(); }>);
/// Whether the record pointer is before the first row of the area.
KELO_BUILT_IN("BOF", about<[](Cursor& cursor) { return cursor.isBeforeFirst(); }>);
/// The record number of the current row of the area.
KELO_BUILT_IN("RECNO", about<[](Cursor& cursor) { return cursor.recordNumber(); }>);
/// The number of rows of the area's table or cursor, deleted ones included.
KELO_BUILT_IN("RECCOUNT", about<[](Cursor& cursor) { return cursor.recordCount(); }>);
/// Whether the last SEEK, LOCATE or CONTINUE in the area found a row.
KELO_BUILT_IN("FOUND", about<[](Cursor& cursor) { return cursor.found(); }>);
/// Whether the current row of the area is marked for deletion.
KELO_BUILT_IN("DELETED", about<[](Cursor& cursor) { return cursor.isDeleted(); }>);
/// The number of fields of the area.
KELO_BUILT_IN("FCOUNT", about<[](Cursor& cursor) { return cursor.fieldCount(); }>);
/// The name of the area's controlling index tag, or "" in record order.
KELO_BUILT_IN("ORDER", about<[](Cursor& cursor) { return cursor.order(); }>);
/// The text of the area's row filter, or "".
KELO_BUILT_IN("FILTER", about<[](Cursor& cursor) { return cursor.filter(); }>);
/// The name of the area's field with the given number, counted from 1, or "".
KELO_BUILT_IN("FIELD", fieldName);
/// The alias of the area, in upper case, or "" when it is empty.
KELO_BUILT_IN("ALIAS", aliasFunction);
/// Whether a table or cursor is open in the area or under the alias.
KELO_BUILT_IN("USED", used);
/// The number of the selected area, or of the area that holds the alias.
KELO_BUILT_IN("SELECT", selectFunction);
/// Looks the key up in the area's controlling index (or the tag given) and tells whether it was found.
KELO_BUILT_IN("SEEK", seekFunction);
/// Whether a field of the current row, or its deletion mark, has been changed or appended in the buffer.
KELO_BUILT_IN("GETFLDSTATE", fieldState);
/// The value of a field of the current row as it was before the buffered changes.
KELO_BUILT_IN("OLDVAL", [](const Value& field, const Area& area) {
    const CursorPtr cursor = requiredAt(area);
    return cursor->oldValue(fieldOf(*cursor, field));
});
/// Writes the buffered changes of the current row, or of all rows, to the table.
KELO_BUILT_IN("TABLEUPDATE", tableUpdate);
/// Discards the buffered changes of the current row, or of all rows, and returns how many rows it put back.
KELO_BUILT_IN("TABLEREVERT", tableRevert);
/// Sets the buffering mode (1 to 5) of an area.
KELO_BUILT_IN("CURSORSETPROP", setProperty);
/// The buffering mode of an area.
KELO_BUILT_IN("CURSORGETPROP", getProperty);
/// Whether the database of that name is open.
KELO_BUILT_IN("DBUSED", [](const QString& name) {
    return WorkAreas::current().findDatabase(name.trimmed()) != nullptr;
});
/// The file of the current database, in upper case, or "".
KELO_BUILT_IN("DBC", currentDatabase);

} // namespace kelo::cursors
