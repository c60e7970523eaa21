#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/expr/registry.h"
#include "platform/expr/session.h"
#include "platform/ui/wait.h"
#include "procs/kelofunc/calendar.h"
#include "procs/kelofunc/data_access.h"
#include "procs/kelofunc/dialog.h"
#include "procs/kelofunc/error_handler.h"
#include "procs/q5PublicFunc/stock_card_rows.h"
#include "procs/q5PublicFunc/transfer_list.h"

// The shell around the card's arithmetic: it reads the lines of one card, books them in order, writes back
// only the lines whose values change, updates the article's current-stock row and, while a transfer list
// is open, lists the transfers that it meets. `_kstanjeCA` then carries each transfer's cost into the
// receiving line and recomputes the receiving card, which may list further transfers.

namespace kelo {
namespace {

using cursors::WorkAreas;
using namespace stockcard;

constexpr int cardLevel = 90;
constexpr int suiteLevel = 70;

// Every value goes into the queries as a parameter read from these private variables.
const char* const cardLinesQuery =
    "select robprom.*, skl.sifrasklad as skl_sifra, skl.malop_, skl.cijenakat_, skl.vrcijene, "
    "rs.kor_cij, rs.cijenazu_, rs.dvostk_, rs.sifskl1, rs.ozndok1, skl1.malop_ as malop_1, "
    "pro.porez as pr_porez "
    "from merka!robprom robprom "
    "left join merka!skladist skl on skl.sifrasklad = robprom.sifrasklad "
    "left join rsetup rs on rs.sifrasklad = robprom.sifrasklad and rs.ozndok = robprom.ozndok "
    "and rs.godina_obr = robprom.godina_obr "
    "left join merka!skladist skl1 on skl1.sifrasklad = rs.sifskl1 "
    "left join merka!proizvod pro on pro.barkod = robprom.barkod "
    "where robprom.barkod = ?_kart_artikl and robprom.sifrasklad = ?_kart_sklad "
    "and robprom.godina_obr = ?_kart_godina ";
// A whole card takes every line of the year; its lines up to the lock date are counted, not rewritten.
const char* const fromDateCondition = "and robprom.datdok >= ?_kart_od ";
const char* const cardLinesOrder = "order by robprom.datdok, robprom.tipdok, robprom.robpromID";

// The carried line: the last earlier line that is not cancelled. Cancelled ones are passed over here, not
// in the query, so that the status is compared exactly.
const char* const earlierLinesQuery =
    "select %1 robpromID, barkod, sifrasklad, tipdok, status, stanje, saldon, saldop, cijena_, stara_ "
    "from merka!robprom where barkod = ?_kart_artikl and sifrasklad = ?_kart_sklad "
    "and godina_obr = ?_kart_godina and datdok < ?_kart_od "
    "order by datdok desc, tipdok desc, robpromID desc";

const char* const currentStockQuery =
    "select * from gstanje where sifrasklad = ?_kart_sklad and barkod = ?_kart_artikl order by gstanjeID";

const char* const receivingLinesQuery =
    "select * from merka!robprom where sifrasklad = ?_kart_sklad and ozndok = ?_kart_ozndok "
    "and brojdok = ?_kart_brojdok and godina_obr = ?_kart_godina and barkod = ?_kart_artikl "
    "order by robpromID";

const char* const cardAlias = "_kartica";
const char* const earlierAlias = "_kartica_prije";
const char* const stockAlias = "_kartica_stanje";
const char* const receivingAlias = "_kartica_prijem";

/// A public variable of the suite, made when it does not exist yet.
Value& suiteGlobal(const char* name) {
    if (Value* value = variables().find(Name(name)))
        return *value;
    return variables().declarePublic(Name(name));
}

QString businessYear() {
    const cursors::CursorPtr sektor = cursors::cursorOf(Name("sektor"));
    const Value year = sektor->value(sektor->field(Name("godina_obr")));
    return year.isText() ? year.text() : QString();
}

/// The lock date and the decimals of the average cost, settled in the globals as the screens expect.
CardRules settledRules(const QString& year) {
    Value& lockDate = suiteGlobal("dat_z1");
    if (!lockDate.isDate())
        lockDate = TOY(trimmed(year).toInt());
    Value& averageDecimals = suiteGlobal("nabc_decx");
    if (!averageDecimals.isNumber())
        averageDecimals = 2;
    return {.lockDate = lockDate.date(), .averageDecimals = averageDecimals.toInt()};
}

bool isLineOf(const CardLine& line, const QString& article, const QString& warehouse) {
    return equalsExactly(line.barkod, article) && equalsExactly(line.sifrasklad, warehouse);
}

/// The average cost of the last price-setting line on or before the start, in any year.
Decimal openingAverageCost(const QString& article, const QString& warehouse, QDate start) {
    return callProcedure("_cijene", article, warehouse, start, "CNP").numberOrZero();
}

std::optional<CardLine> carriedLine(const QString& article, const QString& warehouse) {
    // The latest line is nearly always the one; only a cancelled one, or a shorter code that local SQL lets
    // match longer ones, makes us read the others.
    for (const char* limit : {"top 1", ""}) {
        std::optional<CardLine> carried;
        bool any = false;
        eachLine(QString(earlierLinesQuery).arg(limit), earlierAlias,
                 [&](const CardLine& line, const LineColumns&, const Arguments&) {
                     any = true;
                     if (!carried && isLineOf(line, article, warehouse) && !line.isCancelled())
                         carried = line;
                 });
        if (carried || !any)
            return carried;
    }
    return std::nullopt;
}

void updateCurrentStock(const CardState& state, const QString& article, const QString& warehouse) {
    const ObjectPtr cursor = crecursorRW(currentStockQuery, "gstanjeID", "gstanje", stockAlias);
    const cursors::CursorPtr rows = cursors::cursorOf(Name(stockAlias));
    // Local SQL lets a shorter code find the rows of longer ones; the article's own row is the one.
    const int warehouseField = rows->field(Name("sifrasklad"));
    const int articleField = rows->field(Name("barkod"));
    for (rows->goTop(); !rows->isPastLast(); rows->skip())
        if (equalsExactly(rows->value(warehouseField).textOrEmpty(), warehouse) &&
            equalsExactly(rows->value(articleField).textOrEmpty(), article))
            break;
    if (rows->isPastLast())
        rows->append({{rows->field(Name("sifrasklad")), warehouse}, {rows->field(Name("barkod")), article}});
    const auto at = [&](const char* name) { return rows->field(Name(name)); };
    tables::FieldValues values{{at("stanje"), state.quantity}};
    if (const std::optional<PriceSetting>& last = state.lastPriceSetting) {
        values.insert(values.end(), {{at("sifrasklad"), last->sifrasklad},
                                     {at("ozndok"), last->ozndok},
                                     {at("brojdok"), last->brojdok},
                                     {at("datdok"), last->datdok},
                                     {at("cijena"), last->cijena},
                                     {at("nabavna_"), last->nabavna_},
                                     {at("prosnab_"), last->prosnab_},
                                     {at("cijena_"), last->cijena_},
                                     {at("cbez_por"), last->cbez_por},
                                     {at("rabat_p"), last->rabat_p},
                                     {at("carina_p"), last->carina_p},
                                     {at("zavistro_p"), last->zavistro_p},
                                     {at("sifdobav"), last->akonto}});
        if (const std::optional<ProductPrices>& prices = state.productPrices)
            values.insert(values.end(), {{at("prvp_cijena"), prices->prvp_cijena},
                                         {at("prmp_cijena"), prices->prmp_cijena}});
    }
    rows->replace(values);
    rows->update(false, true);
    WorkAreas::current().close(Name(stockAlias));
}

[[noreturn]] void stopOnMissingWarehouse(const CardLine& line) {
    dialog("Pazite skladište " + trimmed(line.sifrasklad) + " nije definirano ", "Prekid obrade !!! ",
           {"  Ok  "});
    throw Cancel{};
}

} // namespace

void _azurstanje(const QString& sifart, const QString& skladiste, const Value&, const Value& datumd,
                 const Value& sta) {
    settings().engineLevel = cardLevel;
    const QString year = businessYear();
    CardRules rules = settledRules(year);
    const bool wholeCard = sta.isText();
    if (!wholeCard && !datumd.isDate() && !datumd.isDateTime())
        throw Error(errors::operandMismatch,
                    "_azurstanje: nije zadan datum od kojeg se kartica preračunava.");
    const QDate start = wholeCard ? rules.lockDate : std::max(datumd.date(), rules.lockDate);
    showWait(" Korekcija stanja za šifru " + skladiste + "-" + sifart + " za period od " +
             (wholeCard ? QString("(cijela kartica)") : start.toString("dd.MM.yyyy")));

    const Private article("_kart_artikl", sifart);
    const Private warehouse("_kart_sklad", skladiste);
    const Private businessYearParameter("_kart_godina", year);
    const Private from("_kart_od", start);
    const Decimal averageCost = openingAverageCost(sifart, skladiste, start);
    CardState state = openingState(wholeCard ? std::nullopt : carriedLine(sifart, skladiste), averageCost);

    const int earlierArea = WorkAreas::current().selected();
    std::optional<LineWriter> writer;
    cursors::CursorPtr transfers;
    const QString linesQuery =
        QString(cardLinesQuery) + (wholeCard ? "" : fromDateCondition) + cardLinesOrder;
    eachLine(linesQuery, cardAlias,
             [&](const CardLine& stored, const LineColumns& columns, const Arguments& row) {
                 if (!writer) {
                     rules.decimals = columns.decimals();
                     transfers = openTransferList();
                     writer.emplace();
                 }
                 if (!isLineOf(stored, sifart, skladiste))
                     return;
                 if (!stored.vrcijene)
                     stopOnMissingWarehouse(stored);
                 CardLine line = stored;
                 bookLine(state, line, rules);
                 writer->save(line.robpromID, columns.change(row, stored, line));
                 if (transfers && line.isTransfer())
                     listTransfer(*transfers, line);
             });
    if (!writer) {
        WorkAreas::current().select(earlierArea);
        settings().engineLevel = suiteLevel;
        return;
    }
    updateCurrentStock(state, sifart, skladiste);
    WorkAreas::current().select(earlierArea);
    installErrorHandler();
    settings().engineLevel = suiteLevel;
}

void _kstanjeCA(const QString& sifart, const QString& skladiste, const Value& brzap, const Value& datumd,
                const Value& sta) {
    const cursors::SelectedArea kept(WorkAreas::current().selected());
    cursors::CursorPtr list = openTransferList();
    if (!list) {
        list = createTransferList();
        _azurstanje(sifart, skladiste, brzap, datumd, sta);
    }
    // Entries appended while the walk runs are reached in their turn.
    for (tables::RecordNumber entryRow = 1; entryRow <= list->recordCount(); ++entryRow) {
        list->go(entryRow);
        const TransferEntry entry = readTransfer(*list);
        const Private warehouse("_kart_sklad", entry.sifskl1);
        const Private type("_kart_ozndok", entry.ozndok1);
        const Private number("_kart_brojdok", entry.brojdok);
        const Private year("_kart_godina", entry.godina_obr);
        const Private article("_kart_artikl", entry.barkod);
        std::optional<CardLine> received;
        eachLine(receivingLinesQuery, receivingAlias,
                 [&](const CardLine& stored, const LineColumns& columns, const Arguments& row) {
                     if (received || !equalsExactly(stored.sifrasklad, entry.sifskl1) ||
                         !equalsExactly(stored.ozndok, entry.ozndok1) ||
                         !equalsExactly(stored.brojdok, entry.brojdok) ||
                         !equalsExactly(stored.godina_obr, entry.godina_obr) ||
                         !equalsExactly(stored.barkod, entry.barkod))
                         return;
                     CardLine line = stored;
                     handOverCost(line, entry, columns.decimals());
                     LineWriter().save(line.robpromID, columns.change(row, stored, line));
                     received = line;
                 });
        if (received)
            _azurstanje(received->barkod, received->sifrasklad, 0, received->datdok, false);
        list->go(entryRow);
        markTransfer(*list);
    }
    closeTransferList();
    clearWait();
}

/// Recomputes the stock card of an article in a warehouse from a date on, and writes the lines that change.
KELO_PROCEDURE(_azurstanje);
/// Recomputes a card and then each receiving card of the transfers that it meets.
KELO_PROCEDURE(_kstanjeCA);

} // namespace kelo
