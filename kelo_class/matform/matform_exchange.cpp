// The hand-offs to the export and import forms and the clipboard, the data environment's cursors, and the
// archive view of the table.

#include "kelo_class/acursoradapter/datacursor.h"
#include "kelo_class/matform/matform.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registry.h"
#include "platform/ui/cursor_clipboard.h"
#include "platform/ui/grid/grid.h"
#include "procs/kelofunc/data_access.h"
#include "procs/kelofunc/dialog.h"
#include "procs/kelofunc/form_utilities.h"

#include <QMessageBox>

namespace kelo {

// Runs the export form on a fresh copy of the whole table, not on the rows the screen shows. For
// the update table `artikli` it runs SELECT * FROM ARTIKLI under the alias CARTIKLI. Returns 0
// without a data cursor, 1 once the form has run.
int matform::exportdata() {
    if (ctable.trimmed().isEmpty())
        return 0;
    datacursor* data = dataCursor();
    if (!data)
        return 0;
    const QString table = data->cupdatetable.trimmed().toUpper();
    const QString key = data->getimpkey().toUpper();
    Talk(true);
    crecursor("SELECT * FROM " + table, "C" + table, {});
    Talk(false);
    cursors::WorkAreas::current().select("C" + table);
    runForm("exportdata", {table, key, expinpnewfilds, expfildlist});
    // The copy was selected for the form; the screen's own cursor has to be selected again for
    // whatever follows.
    cursors::WorkAreas::current().select(data->alias.toUpper());
    return 1;
}

int matform::inportdata() {
    // The archive test comes first, so the permission check is not even called there.
    if (arhivamod || !call("chkpristup").isTrue())
        return 0;
    datacursor* data = dataCursor();
    // The form gets the data cursor itself, or false when `ctable` has none. The grid is built
    // again afterwards, whatever the form did.
    runForm("inportdata", {data ? Value(data->shared_from_this()) : Value(false)});
    rebuildMainGrid();
    return 1;
}

void matform::copytoclipboard(const Value& cpalias) {
    // A text argument names the cursor to copy. Without one the selected work area is used, and an
    // area with no cursor or no rows gives a message and no copy.
    if (cpalias.isText()) {
        ui::copyCursorToClipboard(cpalias.text());
        return;
    }
    cursors::WorkAreas& areas = cursors::WorkAreas::current();
    const cursors::CursorPtr rows = areas.cursorIn(areas.selected());
    if (!rows) {
        dialog(" Za ovu opciju koristite desnu tipku miša na tabeli koju želite kopirati ");
        return;
    }
    if (rows->recordCount() == 0) {
        dialog("U tabeli " + rows->alias().upper() +
               " nema podataka za kopiranje koristite desnu tipku miša na tabeli ");
        return;
    }
    ui::copyCursorToClipboard();
}

// Gives the name of the first data-environment member whose `cupdatetable` equals the table,
// ignoring case and outer blanks. The result is empty when there is no environment, no text
// argument or no match; only the missing text shows a message.
QString matform::vratica(const Value& ctablename) {
    if (!dataEnvironment)
        return {};
    if (!ctablename.isText()) {
        QMessageBox::information(nullptr, {}, " Mora biti upisan paramatar LOOKUPTABLE  ");
        return {};
    }
    const QString wanted = ctablename.text().trimmed().toUpper();
    for (const ObjectPtr& member : dataEnvironment->members())
        if (member->get("cupdatetable").textOrEmpty().trimmed().toUpper() == wanted)
            return member->name();
    return {};
}

Value matform::requeryca(const QString& ccaname, const Value& lforcerefil, const Value& cobjname) {
    // Only a logical false switches the filling off; an omitted argument or one of another type
    // counts as true.
    const bool fill = !lforcerefil.isLogical() || lforcerefil.isTrue();
    Object* owner = dataEnvironment.get();
    // `cobjname` is an expression, evaluated relative to the screen, for an owner other than the
    // data environment. If it yields no object, the error below is raised.
    if (cobjname.isText()) {
        const Value named = evaluate(cobjname.text(), *this);
        owner = named.isObject() ? named.object().get() : nullptr;
    }
    Object* cursor = owner ? owner->member(ccaname) : nullptr;
    if (!cursor)
        throw Error(errors::unknownMember, "Objekt " + ccaname + " ne postoji.");
    return cursor->call("requeryca", fill);
}

namespace matform_text {

// Walks the statement once, character by character, remembering whether it is inside a literal.
// With `artikli` and `_artikli`, "select artikliid from artikli" gives "SELECT ARTIKLIID FROM
// _ARTIKLI": the first hit is followed by a word character and is therefore left. An empty `from`
// replaces nothing.
QString renameTable(const QString& statement, const QString& from, const QString& to) {
    const QString text = statement.toUpper();
    const QString name = from.trimmed().toUpper();
    // The underscore counts as part of a word, so ARTIKLI is not found inside _ARTIKLI. The switch
    // to the archive name and back relies on this.
    const auto isWordCharacter = [](QChar c) { return c.isLetterOrNumber() || c == '_'; };
    QString result;
    QChar quote;
    for (qsizetype at = 0; at < text.size();) {
        const QChar c = text[at];
        if (!quote.isNull()) {
            // A doubled quote inside a literal closes it and opens it again at once, so the scan
            // is still in step afterwards.
            if (c == quote)
                quote = {};
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (!name.isEmpty() && text.mid(at, name.size()) == name &&
                   (at == 0 || !isWordCharacter(text[at - 1])) &&
                   (at + name.size() >= text.size() || !isWordCharacter(text[at + name.size()]))) {
            result += to.trimmed().toUpper();
            // Steps over the whole name; the replacement is never scanned, so a new name that
            // contains the old one is not replaced again.
            at += name.size();
            continue;
        }
        result += c;
        ++at;
    }
    return result;
}

} // namespace matform_text

// Saves in properties of the screen all that leaveArchive puts back, then points the cursor at the
// table's underscore twin. The saving has to come first, since the cursor's own settings are
// overwritten below. Nothing is queried here; getarhiva does that.
void matform::enterArchive(datacursor& data, const QString& condition) {
    arhivamod = true;
    selectTable();
    const QString table = data.cupdatetable.trimmed();
    const QString keyName = table + "ID";
    const cursors::CursorPtr rows = cursors::cursorOf();
    const int keyField = rows->field(keyName);
    // The key of the current row, from the field named after the table plus ID, has to be read
    // before the new query replaces the rows. False stands for a cursor without that field.
    AddProperty("_nRecordID", keyField >= 0 ? rows->value(keyField) : Value(false));
    AddProperty("_cRecordID", keyName);
    AddProperty("_cupdatetable", data.cupdatetable);
    AddProperty("_ckeyfield", data.ckeyfield);
    AddProperty("_cwhere", data.where());
    AddProperty("_corderby", data.orderBy());
    AddProperty("_caption", caption());
    const QString statement = matform_text::renameTable(data.sqlParserString(), table, "_" + table);
    // With both cleared, the cursor names no table and no key to write with while the archive
    // shows.
    data.cupdatetable.clear();
    data.ckeyfield.clear();
    data.setSqlParserString(statement);
    data.setWhere(condition);
    data.setOrderBy({});
    enableToolbar(false);
    setCaption("*ARHIVA*");
}

void matform::leaveArchive(datacursor& data) {
    arhivamod = false;
    // The name comes from the saved property, because the cursor's own `cupdatetable` was emptied
    // on entry.
    const QString table = get("_cupdatetable").textOrEmpty().trimmed();
    data.setSqlParserString(matform_text::renameTable(data.sqlParserString(), "_" + table, table));
    data.cupdatetable = table;
    data.ckeyfield = get("_ckeyfield").textOrEmpty();
    data.setWhere(get("_cwhere").textOrEmpty());
    data.setOrderBy(get("_corderby").textOrEmpty());
    enableToolbar(true);
    setCaption(get("_caption").textOrEmpty());
}

// A switch: the first call shows the archive, the next one returns to the table. `carhsqlupit` is
// the condition for the archive rows and is not used on the way back.
void matform::getarhiva(const QString& carhsqlupit) {
    datacursor* data = dataCursor();
    if (!data)
        throw Error(errors::unknownAlias, "Iza " + ctable + " nema podatkovnog kursora.");
    // Kept in a local, because both helpers change `arhivamod` and the row search below still
    // needs the direction.
    const bool leaving = arhivamod;
    if (leaving)
        leaveArchive(*data);
    else
        enterArchive(*data, carhsqlupit);
    // The helpers only change settings; this query brings the rows into line with them, so it must
    // precede the grid's rebuild and the row search.
    data->requeryca(true);
    if (!mainGrid())
        return;
    rebuildMainGrid();
    selectTable();
    if (leaving) {
        const cursors::CursorPtr rows = cursors::cursorOf();
        const int keyField = rows->field(get("_cRecordID").textOrEmpty());
        const Value wanted = get("_nRecordID");
        // Goes row by row from the top to the saved key. Without a key field the pointer stays on
        // the first row; a key no longer among the rows leaves it past the last.
        rows->goTop();
        while (keyField >= 0 && !rows->isPastLast() && !(rows->value(keyField) == wanted))
            rows->skip();
    }
    focusMainGrid();
    Refresh();
}

void matform::arhivauvid() {
    if (!arhivamod) {
        dialog(" Opcija je dostupna samo kroz arhivu ! ", "Poruka");
        return;
    }
    const cursors::CursorPtr rows = cursors::cursorOf(ctable);
    // A cursor without the field `fildchange` gives a message with the heading alone.
    const int changed = rows->field("fildchange");
    dialog("Promjenjeni podaci su :\n" + (changed >= 0 ? rows->value(changed).textOrEmpty() : QString()),
           "Poruka");
}

} // namespace kelo
