/*
 * Issues document and payment-order numbers and translates scanned codes. For a document number
 * the key text is split by application into a condition, the matching row is read, and a request
 * for a new number does this again under a lock, then saves the increment in the same transaction.
 * The payment-order identifier is only computed from the highest one stored. The code lookup
 * depends on public variables and may set one of them.
 */
#include "procs/q5PublicFunc/registers.h"

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/cursors/cursor.h"
#include "platform/expr/registration.h"
#include "platform/expr/registry.h"
#include "platform/expr/session.h"
#include "procs/kelofunc/form_utilities.h"
#include "procs/kelofunc/version_block.h"
#include "procs/q5PublicFunc/suite_statements.h"

namespace kelo {
namespace registers {

RegisterKey registerKeyOf(const QString& application, const QString& keyText) {
    const QString name = upper(trimmed(application));
    // "001RA2024" splits into "001", "RA" and "2024".
    if (name == "MERKA" || name == "LUVA" || name == "KAFIRO")
        return {keyText.left(3), keyText.mid(3, 2), keyText.mid(5, 4)};
    if (name == "BOLKA")
        return {keyText.left(3), keyText.mid(3, 2), std::nullopt};
    throw Error(errors::badArgument, "Aplikacija " + application + " nema ključ registra dokumenata.");
}

QString nextDocumentNumber(const QString& stored) {
    // A stored "   41" gives "   42"; a text without a number counts as 0, so the first number is
    // 1.
    const Decimal next = Decimal::parseLeading(trimmed(stored)).truncated() + 1;
    if (next > Decimal(99999))
        throw Error(errors::numericOverflow,
                    "Broj dokumenta " + next.toString() + " nema mjesta u 5 znakova.");
    return next.toString().rightJustified(5, u' ');
}

QString nextPaymentOrderId(const Value& highest) {
    // The maximum over an empty table is null, not text, and so leads to "0000000001".
    const Decimal last = highest.isText() ? Decimal::parseLeading(trimmed(highest.text())).truncated() : 0;
    return (last + 1).toString().rightJustified(10, u'0');
}

} // namespace registers

using namespace registers;
using suite::Rows;

namespace {

/// The stored text of a row's field, at the width that the key gives it.
QString keyPart(const Rows& rows, size_t row, const QString& field, qsizetype width) {
    // The fixed width lets the parts be joined and compared with the key text position by
    // position; a value that is not text becomes blanks.
    const Value& value = rows.at(row, field);
    return (value.isText() ? value.text() : QString()).leftJustified(width, u' ', true);
}

} // namespace

QString RGETLASTDOK(const QString& ckey, const QString& ctype, const Value& cregtable) {
    // The table name is joined into the SQL text, unlike the key values, which are bound, so it
    // goes through `checkedTable` before any use. A blank or non-text argument selects RSETUP.
    const QString table = suite::checkedTable(
        cregtable.isText() && !trimmed(cregtable.text()).isEmpty() ? cregtable.text() : "RSETUP",
        "tablice registra");
    const QString keyField = suite::keyFieldOf(table);
    const RegisterKey key = registerKeyOf(internalName(), ckey);
    QString condition = "sifrasklad = ? AND ozndok = ?";
    Arguments bound{key.warehouse, key.kind};
    if (key.year) {
        // Condition and bound values must grow together, since the placeholders are filled by
        // position.
        condition += " AND godina_obr = ?";
        bound.push_back(*key.year);
    }
    // Queries afresh on each call, so that the branch for a new number sees the row as it is after
    // locking.
    const auto registerRow = [&]() -> std::optional<std::pair<Value, QString>> {
        const Rows rows =
            suite::selectRows("SELECT " + keyField + ", sifrasklad, ozndok, godina_obr, brojdok FROM " +
                                  table + " WHERE " + condition,
                              bound);
        // Local SQL compares texts only as far as the shorter one reaches.
        for (size_t row = 0; row < rows.size(); ++row) {
            QString stored = keyPart(rows, row, "sifrasklad", 3) + keyPart(rows, row, "ozndok", 2);
            if (key.year)
                stored += keyPart(rows, row, "godina_obr", 4);
            // The joined text has 9 characters with a year and 5 without, and the key must match
            // it in full.
            if (equalsExactly(stored, ckey))
                return std::pair{rows.at(row, keyField), keyPart(rows, row, "brojdok", 5)};
        }
        return std::nullopt;
    };
    // Anything but a capital "N" only reads.
    if (ctype != "N") {
        const auto found = registerRow();
        return found ? found->second : QString(5, u' ');
    }
    QString number(5, u' ');
    suite::asOneTransaction([&] {
        // The lock must precede the read: otherwise two workstations could read the same number
        // and both save the same successor.
        suite::lockRows(table, condition, bound);
        const auto found = registerRow();
        // Without a row nothing is saved and the 5 blanks are returned.
        if (!found)
            return;
        number = nextDocumentNumber(found->second);
        suite::updateRows("SELECT " + keyField + ", brojdok FROM " + table + " WHERE " + keyField + " = ?",
                          {found->first}, table, [&](cursors::Cursor& rows) {
                              if (!rows.isPastLast())
                                  rows.setValue(rows.field(Name("brojdok")), number);
                          });
    });
    return number;
}

QString GETVIRMANIID() {
    Talk(true);
    const suite::Rows rows = suite::selectRows("SELECT MAX(VIRMANI_ID) AS najveci FROM virmani");
    Talk(false);
    return nextPaymentOrderId(rows.empty() ? Value() : rows.at(0, "najveci"));
}

QString KNTOC(const QString& kod_izraz) {
    const Value* codeKind = variables().find("kod_typex");
    // With `kod_typex` "1" the code is read as a number, so "12345" comes out behind 8 blanks;
    // otherwise it is put in upper case. This form is returned only when no alternative code
    // matches.
    const QString code =
        codeKind && codeKind->isText() && codeKind->text() == "1"
            ? Decimal::parseLeading(trimmed(kod_izraz)).rounded(0).toString().rightJustified(13, u' ')
            : upper(kod_izraz);
    // A text already in `tipposx` is kept; a missing or non-text one becomes "TRGOVINA" and stays
    // so after the call, which lets the line below read it as text.
    if (Value* mode = variables().find("tipposx"); !mode)
        variables().declarePublic("tipposx") = "TRGOVINA";
    else if (!mode->isText())
        *mode = "TRGOVINA";
    const QString application = upper(trimmed(internalName()));
    const bool shop = variables().get("tipposx").text() == "TRGOVINA";
    if (application == "MERKA" || application == "LUVA" || (application == "KAFIRO" && shop)) {
        // The lookup uses the code as scanned, not the converted form above.
        const Rows rows =
            suite::selectRows("SELECT altercode, barkod FROM altercode WHERE altercode = ?", {kod_izraz});
        // The first row that matches exactly wins, as the query may also return codes that agree
        // only in part.
        for (size_t row = 0; row < rows.size(); ++row)
            if (rows.at(row, "altercode").isText() &&
                equalsExactly(rows.at(row, "altercode").text(), kod_izraz))
                return rows.at(row, "barkod").text();
    }
    return code;
}

KELO_PROCEDURE(RGETLASTDOK);
KELO_PROCEDURE(GETVIRMANIID);
KELO_PROCEDURE(KNTOC);

} // namespace kelo
