/*
 * Adapts the document screen to totals that are described by a text clause instead of a footer.
 * Refreshing the lines rebuilds their grid and then runs the clause as one query over the lines
 * cursor, spreading the results over screen members and variables. Renumbering works apart from
 * that, on whichever cursor is selected when it is called.
 */
#include "kelo_class/matform/onetomany_v2.h"

#include "kelo_class/agrid/sgrid.h"
#include "kelo_class/crecordset/rtool.h"
#include "kelo_class/zeb_base/controls.h"
#include "kelo_class/zeb_base/zebtextbox.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/expr/variables.h"
#include "platform/sql/local_sql.h"
#include "platform/tables/table.h"
#include "platform/ui/wait.h"

#include <QRegularExpression>

namespace kelo {

KELO_CLASS(onetomany_v2);

namespace {

/// The clause's parts at its top-level commas.
QStringList topLevelParts(const QString& clause) {
    // Commas inside parentheses do not split: "SUM(ROUND(a,2)) TO x,COUNT(*) TO y" gives two
    // parts, since the depth is 2 at the first comma and 0 at the second. An empty clause gives
    // one empty part.
    QStringList parts;
    int depth = 0;
    QString part;
    for (const QChar c : clause) {
        depth += c == u'(' ? 1 : c == u')' ? -1 : 0;
        if (c == u',' && depth == 0) {
            parts << part;
            part.clear();
        } else {
            part += c;
        }
    }
    parts << part;
    return parts;
}

} // namespace

onetomany_v2::onetomany_v2() : onetomany(true) {
    fetchOnHeaderMove_ = false;
    // The master screen's setting, which names no grid here: no grid of this screen gets the enhancement.
    cactivegridcontrol = "thisform.grid1";
    servesLines_ = false;
    auto& total = add<zebcontainer>("total");
    total.Move(560, 282, 212, 28);
    auto& caption = total.add<zeblabel>("label1");
    caption.setCaption("UKUPNO");
    caption.Move(4, 6, 60);
    auto& sum = total.add<zebtextbox>("ukupno");
    sum.Move(70, 2, 138);
    sum.setReadOnly(true);
    // A left click keeps the bar's clipboard copy.
    tool_stav().member("copy")->after("RightClick", [this] { call("kopiraj_stavke"); });
}

int onetomany_v2::refresh_stavke() {
    if (stavke().recordSource().trimmed().isEmpty())
        return 0;
    stavke().gridini();
    calculate_all_stav(calculateparam);
    return 1;
}

void onetomany_v2::calculate_all_stav(const QString& pcalculateparam) {
    if (pcalculateparam.trimmed().isEmpty())
        return;
    const QString alias = stavke().recordSource().trimmed();
    // Puts the selected cursor back on every way out, the exception below included.
    const cursors::SelectedArea selected(cursors::WorkAreas::current().selected());
    // The aggregate must end in ")" and the place may hold no blanks: "SUM(iznos) TO total.ukupno"
    // yields "SUM(iznos)" and "total.ukupno". A part that does not fit raises the error before the
    // query runs, so no place has been changed by then.
    static const QRegularExpression aggregateTo(R"(^\s*(.+\))\s+TO\s+(\S+)\s*$)",
                                                QRegularExpression::CaseInsensitiveOption);
    QStringList aggregates;
    QStringList places;
    for (const QString& part : topLevelParts(pcalculateparam)) {
        const QRegularExpressionMatch match = aggregateTo.match(part);
        if (!match.hasMatch())
            throw Error(errors::badArgument, "Neispravan izraz zbrajanja: " + trimmed(part));
        aggregates << match.captured(1);
        places << match.captured(2);
    }
    const tables::TablePtr totals =
        sql::select("SELECT " + aggregates.join(", ") + " FROM " + alias + " WITH (BUFFERING = .T.)");
    // Aggregates without grouping give exactly one row, whose field i belongs to places[i].
    const QByteArray row = totals->record(1);
    for (int i = 0; i < places.size(); ++i) {
        const Value value = totals->layout().read(row.constData(), i, totals.get());
        // "total.ukupno" is walked from the screen to `total` and then to `ukupno`. If a step is
        // missing, the whole text is used as a variable name, so a screen member wins over a
        // variable of the same name.
        Object* place = this;
        for (const QString& step : places[i].split(u'.'))
            place = place ? place->member(step) : nullptr;
        if (place)
            place->set("Value", value);
        else
            variables().assign(places[i], value);
    }
    Refresh();
}

void onetomany_v2::replace_redbr(const Value& cfild_red_br) {
    if (!cfild_red_br.isText())
        return;
    showWait("Upis rednog broja ... ");
    const cursors::CursorPtr rows = cursors::cursorOf();
    const int field = rows->field(cfild_red_br.text().trimmed());
    // The loop moves the cursor, so the row is remembered by its record number; if that leads past
    // the last row, the last one becomes current.
    const auto current = rows->recordNumber();
    int number = 0;
    for (rows->goTop(); !rows->isPastLast(); rows->skip())
        rows->setValue(field, ++number);
    rows->go(current);
    if (rows->isPastLast())
        rows->goBottom();
    clearWait();
}

} // namespace kelo
