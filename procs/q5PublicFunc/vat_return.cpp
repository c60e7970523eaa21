#include "procs/q5PublicFunc/vat_return.h"

#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/expr/registration.h"
#include "platform/expr/variables.h"
#include "procs/kelofunc/data_access.h"
#include "procs/kelofunc/version_block.h"
#include "procs/q5PublicFunc/audit_stamp.h"
#include "procs/q5PublicFunc/vat_return_form.h"

#include <functional>

namespace kelo {
namespace {

using cursors::cursorOf;
using cursors::CursorPtr;
using cursors::SelectedArea;
using cursors::WorkAreas;
using namespace vat;

const QString headerAlias = "vpdv_zag";
const QString rowsAlias = "vpdv_sta";
const QString incomingAlias = "cura";
const QString outgoingAlias = "cira";
const QString paymentsAlias = "csuplate";

bool fillsAmounts() {
    return upper(trimmed(internalName())) == "TULO30";
}

/// Puts the record pointer back where it stood at the start of the scope.
class [[nodiscard]] KeptRow {
public:
    explicit KeptRow(CursorPtr rows)
        : rows_(std::move(rows)), pastLast_(rows_->isPastLast()),
          record_(pastLast_ ? 0 : rows_->recordNumber()) {}
    ~KeptRow() {
        if (pastLast_) {
            rows_->goBottom();
            if (!rows_->isPastLast())
                rows_->skip();
        } else {
            rows_->go(record_);
        }
    }
    KeptRow(const KeptRow&) = delete;
    KeptRow& operator=(const KeptRow&) = delete;

private:
    CursorPtr rows_;
    bool pastLast_;
    tables::RecordNumber record_;
};

/// The sum of a field over the rows that the test takes, with their cursor selected for the test to read.
Decimal sumOver(const CursorPtr& rows, const QString& field, const std::function<bool()>& takes) {
    const SelectedArea area(rows->alias());
    const KeptRow kept(rows);
    const int column = rows->field(field);
    Decimal sum;
    for (rows->goTop(); !rows->isPastLast(); rows->skip())
        if (takes())
            sum += rows->value(column).numberOrZero();
    return sum;
}

/// The condition on the current row; an empty text takes every row.
std::function<bool()> conditionTest(const QString& condition) {
    if (trimmed(condition).isEmpty())
        return [] { return true; };
    return [expression = Expression(condition)] { return expression.holds(); };
}

bool isCashBasisRow(const CursorPtr& rows) {
    const Value kind = rows->value(rows->field("vrsta"));
    return kind.isText() && isCashBasis(kind.text());
}

/// The book of an invoice table for the period, with the partner and the unit, ordered by date.
void readBook(const QString& table, const QDate& from, const QDate& to, const QString& alias) {
    const Private first("_datumod", from);
    const Private last("_datumdo", to);
    const Private lowest("_akontood", QString());
    const Private highest("_akontodo", QString("9999999"));
    crecursor(QString("SELECT b.*, k.nazivro1 AS nazivro_1, k.sifraro, k.oib, j.imejt FROM %1 b "
                      "LEFT JOIN korvel k ON k.akonto = b.akonto LEFT JOIN jutrfil j ON j.sifjt = b.sifjt "
                      "WHERE b.datum >= ?_datumod AND b.datum <= ?_datumdo "
                      "AND b.akonto >= ?_akontood AND b.akonto <= ?_akontodo ORDER BY b.datum")
                  .arg(table),
              alias, false);
}

CursorPtr returnRows() {
    return cursorOf(rowsAlias);
}

} // namespace

void cur_plaURE(const QDate& ddat1, const QDate& ddat2) {
    const Private first("_datumod", ddat1);
    const Private last("_datumdo", ddat2);
    const Private kind("_vrsta", QString("R-2").leftJustified(20));
    crecursor("SELECT u.*, p.izv_izuplate, p.izv_duplate FROM ura u INNER JOIN "
              "(SELECT broj_konta, akonto, brojdok, SUM(duguje) AS izv_izuplate, MAX(datknj) AS izv_duplate "
              "FROM prometna WHERE datknj >= ?_datumod AND datknj <= ?_datumdo "
              "GROUP BY broj_konta, akonto, brojdok HAVING SUM(duguje) > 0) p "
              "ON p.akonto = u.akonto AND p.brojdok = u.broj_rn WHERE u.vrsta = ?_vrsta",
              paymentsAlias, false);
}

Decimal pdv_sum(const QString& nkolona, const QString& cuvijet) {
    return sumOver(cursorOf(), nkolona, conditionTest(cuvijet));
}

Decimal pdv_racunaj(const QString& cpdv_tabela, const QString& pdv_sfild, const QString& pdv_suvjet) {
    if (!fillsAmounts())
        return 0;
    const SelectedArea caller(WorkAreas::current().selected());
    const std::function<bool()> meetsCondition = conditionTest(pdv_suvjet);
    const CursorPtr book = cursorOf(trimmed(cpdv_tabela));
    Decimal sum = sumOver(book, pdv_sfild, [&] { return !isCashBasisRow(book) && meetsCondition(); });
    if (upper(trimmed(cpdv_tabela)) == upper(incomingAlias)) {
        const CursorPtr paid = cursorOf(paymentsAlias);
        sum += sumOver(paid, pdv_sfild, [&] { return isCashBasisRow(paid) && meetsCondition(); });
    }
    return sum;
}

void GOTOid(int nbrid) {
    const CursorPtr rows = returnRows();
    const int id = rows->field("id");
    for (rows->goTop(); !rows->isPastLast(); rows->skip())
        if (Decimal::parseLeading(trimmed(rows->value(id).text())) == nbrid)
            return;
    rows->goTop();
}

void PDV_zbroji_sve() {
    const CursorPtr rows = returnRows();
    const KeptRow kept(rows);
    const int id = rows->field("id");
    const int base = rows->field("iznos1");
    const int tax = rows->field("iznos2");
    ReturnAmounts amounts{};
    for (rows->goTop(); !rows->isPastLast(); rows->skip()) {
        const Decimal number = Decimal::parseLeading(trimmed(rows->value(id).text()));
        if (number < 1 || number > rowCount || !number.isWhole())
            continue;
        Amounts& row = amounts[number.toInt()];
        row.base += rows->value(base).numberOrZero();
        row.tax += rows->value(tax).numberOrZero();
    }
    if (rows->recordCount() == 0)
        return;
    addTotals(amounts);
    const int marker = rows->field("oznaka");
    for (const TotalRow& total : totalRows()) {
        GOTOid(total.number);
        if (total.setsBase)
            rows->setValue(base, amounts[total.number].base);
        if (total.setsTax)
            rows->setValue(tax, amounts[total.number].tax);
        rows->setValue(marker, totalMarker);
    }
}

void PDV_OBRAZAC() {
    const CursorPtr header = cursorOf(headerAlias);
    const QDate from = header->value(header->field("datumod")).date();
    const QDate to = header->value(header->field("datumdo")).date();
    const Value guid = header->value(header->field("pdv_zagguid"));
    readBook("ura", from, to, incomingAlias);
    readBook("ira", from, to, outgoingAlias);
    cur_plaURE(from, to);

    const CursorPtr rows = returnRows();
    WorkAreas::current().select(rowsAlias);
    const int id = rows->field("id");
    const int caption = rows->field("opis");
    const int returnGuid = rows->field("pdv_zagguid");
    const int marker = rows->field("oznaka");
    const int base = rows->field("iznos1");
    const int tax = rows->field("iznos2");
    for (const FormRow& row : formRows()) {
        rows->appendBlank();
        rows->replace({{id, QString::number(row.number)},
                       {caption, row.caption},
                       {returnGuid, guid},
                       {marker, row.marker},
                       {base, Decimal()},
                       {tax, Decimal()}});
        azurkorisnik();
        rows->update(false, true);
    }

    for (const BookAmount& amount : bookAmounts()) {
        const QString book = amount.incoming ? incomingAlias : outgoingAlias;
        const QString condition = conditionOf(amount.invoices);
        GOTOid(amount.number);
        rows->setValue(base, pdv_racunaj(book, amount.baseField, condition));
        if (!amount.taxField.isEmpty())
            rows->setValue(tax, pdv_racunaj(book, amount.taxField, condition));
    }
    PDV_zbroji_sve();
    rows->goTop();
}

KELO_PROCEDURE(PDV_OBRAZAC);
KELO_PROCEDURE(PDV_zbroji_sve);
KELO_PROCEDURE(pdv_sum);
KELO_PROCEDURE(pdv_racunaj);
/// The cursor of the payments of the VAT return's period.
KELO_PROCEDURE(cur_plaURE);
KELO_PROCEDURE(GOTOid);

} // namespace kelo
