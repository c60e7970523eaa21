/*
 * Collects the keys typed in a read-only grid cell into csearchstring and, on Enter, lets keyseek
 * look for values that begin with that text. keyseek takes one of three ways: a refill through the
 * data cursor, a scan of the rows, or a seek on an index order. KeyPress notes the row number
 * before it acts, so that a search without a hit can go back there. GotFocus saves the header's
 * caption before typing replaces it, and lseekmode tells the focus handlers that a search caused
 * the focus change.
 */
#include "kelo_class/ingrid/ingrid.h"

#include "kelo_class/acursoradapter/datacursor.h"
#include "kelo_class/ingrid/sql_search.h"
#include "kelo_class/trazi/parked_refill.h"
#include "kelo_class/zeb_base/zebgrid.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/ui/form.h"
#include "platform/ui/tone.h"
#include "procs/kelofunc/form_utilities.h"
#include "procs/kelofunc/session_object.h"

#include <QScopeGuard>

namespace kelo::ingrid {
namespace {

using cursors::WorkAreas;

constexpr int bellHertz = 800;
constexpr int bellMilliseconds = 100;

/// The keys that add their character to the typed text.
bool typesIntoSearch(int code) {
    static constexpr int croatianLetters[] = {138, 142, 154, 158, 198, 200, 208, 230, 232, 240};
    // Codes such as 39 and 44 fail this test, so KeyPress treats them like any other key and, with
    // the preview on, drops the typed text.
    return code == 32 || code == 37 || code == 42 || (code >= 45 && code <= 126) ||
           std::ranges::find(croatianLetters, code) != std::end(croatianLetters);
}

/// To row number `record` of the cursor, or to its first row when it has no such row.
void goBackTo(cursors::Cursor& cursor, int record) {
    // After a refill the old row number may not exist any more: 40 in a cursor of 12 rows leads to
    // the first row, 3 to row 3.
    if (record >= 1 && record <= cursor.recordCount())
        cursor.go(record);
    else
        cursor.goTop();
}

bool onLocalDatabase() {
    Object* settings = sessionObject();
    // Without a session object, or with a type that is not a number, the answer is false and
    // prefixCondition builds the server's form.
    const Value type = settings ? settings->get("nconectiontype") : Value();
    return type.isNumber() && type.toInt() == 1;
}

} // namespace

ingrid::ingrid() {
    setReadOnly(true);
}

void ingrid::setReadOnly(bool) {
    zebtextbox::setReadOnly(true);
}

bool ingrid::Init() {
    zebtextbox::Init();
    const zebgrid* owner = grid();
    // The grid's mode is copied here once, so a later change of lsqlfiltermode does not reach the
    // cell. Outside a zebgrid the property is false.
    AddProperty("lsqlsearch", owner && owner->lsqlfiltermode);
    return true;
}

Column* ingrid::column() const {
    return qobject_cast<Column*>(owner());
}

zebgrid* ingrid::grid() const {
    return column() ? qobject_cast<zebgrid*>(column()->grid()) : nullptr;
}

bool ingrid::inSqlMode() {
    // The property exists only after Init; until then the cell counts as local.
    return hasProperty("lsqlsearch") && get("lsqlsearch").isTrue();
}

void ingrid::showInHeader(const QString& text) {
    if (Column* own = column(); own && own->header())
        own->header()->setCaption(text);
}

void ingrid::giveCaptionBack() {
    showInHeader(choldcaption);
}

void ingrid::KeyPress(int code, int /*state*/) {
    if (!lingridactive)
        return;
    // Taken on every key while the cell is active, so at Enter it holds the row from which keyseek
    // starts and to which it returns.
    if (const Grid* own = grid(); own && own->cursor())
        nholdrecord = own->cursor()->recordNumber();
    if (code == keys::enter) {
        // With nothing typed, preventDefault is not called and Enter keeps its usual effect.
        if (csearchstring.isEmpty())
            return;
        preventDefault();
        ClearKeyboarBuffer();
        keyseek();
        ClearKeyboarBuffer();
        // Must come after keyseek, which still needs the typed text. An Error thrown by keyseek
        // skips this step, so the text then stays.
        endEnterSearch();
    } else if (typesIntoSearch(code)) {
        preventDefault();
        // Kept in upper case because locateLocally compares it with an UPPER() value and does not
        // convert it itself.
        csearchstring += upper(Key{code, 0}.character());
        if (lsearchpreview)
            showInHeader(csearchstring);
    } else if (code == keys::backspace) {
        preventDefault();
        if (csearchstring.isEmpty()) {
            if (settings().bell)
                soundTone(bellHertz, bellMilliseconds);
            return;
        }
        csearchstring.chop(1);
        if (lsearchpreview)
            showInHeader(csearchstring);
    } else if (code == keys::del) {
        preventDefault();
    } else if (lsearchpreview) {
        // Any other key ends the typing. With the preview off this branch is not taken, and the
        // typed text outlives such keys.
        giveCaptionBack();
        csearchstring.clear();
    }
}

void ingrid::endEnterSearch() {
    if (Object* owningForm = enclosingForm())
        owningForm->AddProperty("prekid", true);
    if (lsearchpreview)
        giveCaptionBack();
    csearchstring.clear();
}

void ingrid::GotFocus() {
    if (!lingridactive)
        return;
    // The header may still show the typed text after a search; reading it now would save that text
    // as the caption.
    if (lseekmode) {
        lseekmode = false;
        return;
    }
    if (lsearchpreview)
        if (Column* own = column(); own && own->header())
            choldcaption = own->header()->caption();
    if (clocateexpression.isEmpty() && !cordertag.isEmpty())
        if (const Grid* own = grid(); own && own->cursor())
            own->cursor()->setOrder(cordertag);
}

void ingrid::LostFocus() {
    // lseekmode is only read here; the GotFocus that follows clears it.
    if (!lingridactive || lseekmode || !lsearchpreview)
        return;
    giveCaptionBack();
    csearchstring.clear();
}

void ingrid::RightClick() {
    if (zebgrid* own = grid())
        own->gridmenu(shared_from_this());
}

bool ingrid::locateLocally() {
    // The wrapped form stays in the member, and the test stops a second wrapping: "art.naziv"
    // becomes "UPPER(art.naziv)" once. The scan runs on the selected work area, which keyseek has
    // set to the grid's record source.
    if (!clocateexpression.contains("UPPER(", Qt::CaseInsensitive))
        clocateexpression = "UPPER(" + trimmed(clocateexpression) + u')';
    const Expression value(clocateexpression);
    const cursors::CursorPtr cursor = WorkAreas::current().get();
    for (cursor->goTop(); !cursor->isPastLast(); cursor->skip()) {
        const Value shown = value.evaluate();
        if (shown.isText() && equalsByPrefix(shown.text(), csearchstring))
            return true;
    }
    return false;
}

void ingrid::keyseek() {
    WorkAreas& areas = WorkAreas::current();
    const int earlierArea = areas.selected();
    const cursors::CursorPtr earlierCursor = areas.cursorIn(earlierArea);
    const Grid* own = grid();
    if (!own || !own->cursor())
        throw Error(errors::unknownAlias, "Grid nema izvor podataka.");
    areas.select(own->recordSource());
    const cursors::CursorPtr cursor = areas.get();

    std::optional<bool> found; // nothing after the SQL search, which leaves no found row
    std::optional<std::pair<QString, bool>> earlierOrder;
    if (!clocateexpression.isEmpty()) {
        if (inSqlMode())
            found = searchThroughSql();
        else
            found = locateLocally();
    } else {
        if (!cseektag.isEmpty()) {
            // The order and its direction are put back after the seek, once the pointer has its
            // final row.
            earlierOrder = {cursor->order(), cursor->isDescending()};
            cursor->setOrder(cseektag);
        }
        found = cursor->seek(upper(csearchstring));
    }
    const cursors::CursorPtr searched = areas.get(own->recordSource()); // the SQL search makes a new one
    // The flag is set only when the row changed: a hit on the starting row brings no focus change,
    // and a flag left set would swallow the next real GotFocus. An empty `found` counts as no hit
    // and goes to goBackTo.
    if (found.value_or(false))
        lseekmode = lseekmode || searched->recordNumber() != nholdrecord;
    else
        goBackTo(*searched, nholdrecord);
    if (earlierOrder)
        searched->setOrder(earlierOrder->first, earlierOrder->second);
    if (lsearchpreview)
        showInHeader(csearchstring);
    // The earlier area is selected again only if it still holds the same cursor, as a refill may
    // have put a new one there.
    if (earlierCursor && areas.cursorIn(earlierArea) == earlierCursor)
        areas.select(earlierArea);
}

void ingrid::keysqlseek() {
    searchThroughSql();
}

std::optional<bool> ingrid::searchThroughSql() {
    zebgrid* own = grid();
    datacursor* data = own ? datacursor::owning(own->recordSource()) : nullptr;
    const SearchedColumn searched{own ? own->recordSource() : QString(), controlSource(), clocateexpression};
    // Without a zebgrid or a data cursor the condition stays None, which leads to the local scan.
    const SearchCondition condition =
        data ? prefixCondition(*data, searched, csearchstring, onLocalDatabase()) : SearchCondition();
    if (condition.clause == SearchCondition::Clause::None) {
        // Nothing on the server can say which rows begin with the text: the rows at hand are searched.
        const QString expression = clocateexpression;
        // locateLocally leaves UPPER() around the member. It is taken off again because
        // prefixCondition needs the bare alias.field: from "UPPER(art.naziv)" it would cut the
        // column name "naziv)".
        const bool found = locateLocally();
        clocateexpression = expression;
        return found;
    }
    const QString oldHaving = data->having();
    const QString oldOrderBy = data->orderBy();
    const QString preSearch = data->where();

    if (condition.clause == SearchCondition::Clause::Where) {
        data->setWhere(joinedCondition(preSearch, condition.predicate));
        data->setHaving({});
    } else {
        data->setHaving(condition.predicate);
    }
    data->setOrderBy(condition.sort);
    data->climit = 0;
    whileParked(*own, [&] {
        // The search's predicate reaches this fill alone, whatever becomes of it.
        const auto backToPreSearch = qScopeGuard([&] { data->setWhere(preSearch); });
        data->requeryca(true);
        // The guard acts only when the callback ends, but the second fill below must already run
        // without the search's predicate.
        data->setWhere(preSearch);
        if (WorkAreas::current().get(data->alias)->recordCount() > 0)
            return;
        if (userWantsAllRows()) {
            data->setHaving({});
        } else {
            data->setHaving(oldHaving);
            if (trimmed(preSearch).isEmpty())
                data->climit = 100;
        }
        data->requeryca(true);
        data->setOrderBy(oldOrderBy);
    });
    // Set before SetFocus, so that a GotFocus it brings does not save the typed text as the
    // caption.
    lseekmode = true;
    SetFocus();
    ClearKeyboarBuffer();
    return {};
}

KELO_CLASS(ingrid);
KELO_CLASS_AS("ingrid.ingrid", ingrid); // so that its library, when set first, wins over the older one

} // namespace kelo::ingrid
