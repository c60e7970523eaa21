/*
 * Prices one line of an inter-warehouse transfer and saves both of its sides. `MEDJUSKLADISNICA`
 * collects the line from the open cursors, the price and stock procedures and the product table,
 * and has it checked before anything is written. It then writes the issue row, finds or adds the
 * matching receipt row and writes that too. The cursors `vzaglavlj`, `vrobprom0`, `vrobprom` and
 * `sektor` must be open, with the header and the issue line as their current rows.
 */
#include "procs/q5PublicFunc/transfer_pricing_lines.h"

#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/expr/variables.h"
#include "platform/ui/wait.h"
#include "procs/kelofunc/data_access.h"
#include "procs/kelofunc/dialog.h"
#include "procs/q5PublicFunc/audit_stamp.h"
#include "procs/q5PublicFunc/tariff_tables.h"
#include "procs/q5PublicFunc/transfer_pricing.h"

namespace kelo {
namespace {

using cursors::cursorOf;
using cursors::CursorPtr;
using cursors::SelectedArea;
using cursors::WorkAreas;
using namespace transfer;

const QString productAlias = "cproizvod_ms";

Value fieldValue(const CursorPtr& rows, const QString& field) {
    return rows->value(rows->field(field));
}

// A result that is not a number counts as 0, so a missing cost ends in the cost refusal.
Decimal price(const Value& article, const Value& warehouse, const Value& date, const QString& code) {
    return callProcedure("_cijene", article, warehouse, date, code).numberOrZero();
}

/// The article's tax rate and tariff code; empty ones when it has no product row.
std::pair<Decimal, QString> productTax(const QString& article) {
    // The query and search below may change the selected area; this brings the caller's back on
    // every return.
    const SelectedArea caller(WorkAreas::current().selected());
    {
        const Private key("_barkod", article);
        crecursor("SELECT barkod, porez, tarifa FROM merka!proizvod WHERE barkod = ?_barkod", productAlias,
                  false);
    }
    // The query may also bring longer barcodes that begin with this one, so the exact row is
    // searched for before its tax is read.
    if (!tariffs::findExactRow(productAlias, "barkod", article))
        return {Decimal(), QString()};
    return {tariffs::fieldOf(productAlias, "porez").numberOrZero(), tariffs::textOf(productAlias, "tarifa")};
}

/// Writes the values into the current row of the cursor and stamps it.
void write(const CursorPtr& rows, const LineValues& values) {
    tables::FieldValues fields;
    for (const auto& [field, value] : values)
        fields.push_back({rows->field(field), value});
    rows->replace(fields);
    // `azurkorisnik` takes no cursor, so the area of the written row is selected for the call and
    // the previous one restored afterwards.
    const SelectedArea area(rows->alias());
    azurkorisnik();
}

/// Makes the receipt line of the issue line current: the row with its barcode and key, else a new row.
void goToReceipt(const CursorPtr& receipts, const QString& article, const Value& issueKey) {
    const int barcode = receipts->field("barkod");
    const int issue = receipts->field("probpromid");
    // Both parts have to match. The return leaves the pointer on the receipt found, which is the
    // row that the caller's next write changes.
    for (receipts->goTop(); !receipts->isPastLast(); receipts->skip())
        if (equalsExactly(receipts->value(barcode).textOrEmpty(), article) &&
            receipts->value(issue) == issueKey)
            return;
    receipts->appendBlank();
}

} // namespace

// Returns false after showing the refusal, with both rows still unwritten, and true once both are
// saved. An `nponovi` of 0 means a new line; another number means a line that is saved already.
bool MEDJUSKLADISNICA(const Value& nponovi) {
    const CursorPtr header = cursorOf("vzaglavlj");
    const CursorPtr issue = cursorOf("vrobprom0");
    const CursorPtr receipts = cursorOf("vrobprom");
    const Value article = fieldValue(issue, "barkod");
    const Value sending = fieldValue(header, "sifrasklad");
    const Value date = fieldValue(header, "datdok");

    const auto [taxRate, tariff] = productTax(article.textOrEmpty());
    // The price codes fill the line: "CNP" gives the cost, "CP" the sales price and "CPBP" the
    // sales price without tax. All three are asked for the sending warehouse at the document date.
    Line line{.quantity = fieldValue(issue, "izlaz").numberOrZero(),
              .cost = price(article, sending, date, "CNP"),
              .price = price(article, sending, date, "CP"),
              .priceWithoutTax = price(article, sending, date, "CPBP"),
              .taxRate = taxRate,
              .tariff = tariff,
              .sendingRetail = fieldValue(header, "malop_").numberOrZero() == 1,
              .receivingRetail = fieldValue(header, "malop_1").numberOrZero() == 1};
    const Check check{.stockControl = fieldValue(header, "kontkol_").numberOrZero() == 1,
                      .newLine = nponovi.numberOrZero().isZero(),
                      .stock = callProcedure("_pstanje", article, sending, date).numberOrZero(),
                      .warehouse = fieldValue(issue, "sifrasklad").textOrEmpty(),
                      .barcode = article.textOrEmpty()};
    if (const std::optional<Refusal> refusal = refusalOf(check, line, settings())) {
        // The cost refusal alone switches to `vrobprom`, and the selection is not put back here.
        if (refusal->reason == Refusal::Cost)
            WorkAreas::current().select("vrobprom");
        dialog(refusal->message, "Pazite", {" Ok "});
        return false;
    }
    showWait(" Radim ... ");

    const Value receiving = fieldValue(header, "osifskl1");
    // Only this direction uses the receiving warehouse's own price. `false` goes in place of the
    // date, and a result of 0 makes `receiptValues` build the price from b and the tax.
    if (!line.sendingRetail && line.receivingRetail)
        line.receivingPrice = price(article, receiving, false, "CP");
    write(issue, issueValues(line));

    // The key `robpromid` ties the two sides together, so the issue row must have it by now. It is
    // stored below as `probpromid`, which lets a repeated run find the same receipt and update it
    // instead of adding a second one.
    goToReceipt(receipts, article.textOrEmpty(), fieldValue(issue, "robpromid"));
    LineValues receipt{{"sifrasklad", receiving},
                       {"ozndok", fieldValue(header, "oozndok1")},
                       {"brojdok", fieldValue(header, "brojdok")},
                       {"godina_obr", fieldValue(cursorOf("sektor"), "godina_obr")},
                       {"akonto", fieldValue(header, "akonto")},
                       {"datdok", date},
                       {"tipdok", "15"},
                       {"barkod", article},
                       {"probpromid", fieldValue(issue, "robpromid")}};
    const LineValues prices = receiptValues(line);
    // The lists can simply be joined, because no field set above occurs among those from
    // `receiptValues`.
    receipt.insert(receipt.end(), prices.begin(), prices.end());
    write(receipts, receipt);
    return true;
}

KELO_PROCEDURE(MEDJUSKLADISNICA);

} // namespace kelo
