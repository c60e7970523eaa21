/*
 * Holds one definition of each table and turns it into what either back end needs. `suiteTable`
 * finds a definition by name; `localFields` then gives the field list for the local engine and
 * `serverStatements` the SQL for PostgreSQL, both by a switch over the kind of each column. A new
 * kind therefore needs a case in both `localField` and `serverColumn`, while a changed definition
 * reaches both back ends at once.
 */
#include "tests/procs/support/suite_catalogue.h"

#include <gtest/gtest.h>

namespace kelo::test {
namespace {

using enum ColumnKind;
using tables::FieldType;

/// The row audit fields, after a table's own.
std::vector<Column> withAudit(std::vector<Column> columns) {
    // Works on its own copy and appends at the end, so a key listed first stays first and the
    // positions of the table's own columns do not move.
    columns.push_back({"korisnik", Text, 40});
    columns.push_back({"tip_upd", Text, 1});
    columns.push_back({"datum_upd", Stamp});
    return columns;
}

// Spares naming the kind and makes the decimals optional: `number("ulaz", 14, 3)` becomes
// `numeric(14,3)` on the server, and `number("malop_", 1)` a whole number of one digit.
Column number(const char* name, int width, int decimals = 0) {
    return {name, Number, width, decimals};
}

/// The document-number register of a warehouse, document type and business year, with its switches.
std::vector<Column> registerColumns(const char* key) {
    // The key's name is a parameter because it has to follow the table's: `rsetup` and `rsetup2`
    // share these columns and differ in the key alone.
    return {{key, Key},           {"sifrasklad", Text, 3}, {"ozndok", Text, 2},  {"godina_obr", Text, 4},
            number("kor_cij", 1), number("cijenazu_", 1),  number("dvostk_", 1), {"sifskl1", Text, 3},
            {"ozndok1", Text, 2}, {"brojdok", Text, 5}};
}

// Built on the first call and kept until the program ends, so the references that `suiteTable`
// hands out stay valid.
const std::vector<TableDefinition>& catalogue() {
    // Within a table the order counts, as the columns are created in it on both back ends. A tag
    // listed after the columns, like `barkod` for `robprom`, must name one of them, since the
    // local index is made on that field. Tables without a `Key` column, such as `sektor` and
    // `zaglavlj`, get neither a sequence nor a primary tag.
    static const std::vector<TableDefinition> tables{
        // The goods database `merka`.
        {"robprom",
         withAudit({{"robpromID", Key},          {"sifrasklad", Text, 3},      {"ozndok", Text, 2},
                    {"brojdok", Text, 5},        {"godina_obr", Text, 4},      {"datdok", Date},
                    {"tipdok", Text, 2},         {"barkod", Text, 13},         {"akonto", Text, 7},
                    {"status", Text, 1},         number("ulaz", 14, 3),        number("izlaz", 14, 3),
                    number("nabavna_", 14, 4),   number("ulaz_nav", 14, 2),    number("izlaz_nav", 14, 2),
                    number("prosnab_", 14, 4),   number("cijena", 14, 4),      number("iznos", 14, 2),
                    number("cijena_", 14, 2),    number("stara_", 14, 2),      number("cbez_por", 14, 2),
                    number("porez", 6, 2),       number("porez_iz", 14, 2),    number("ulaz_vrij", 14, 2),
                    number("izlaz_vrij", 14, 2), number("ulaz_vrijbp", 14, 2), number("izlaz_vrijbp", 14, 2),
                    number("pppv_ulaz", 14, 2),  number("pppv_izlaz", 14, 2),  number("kor_cijene", 14, 2),
                    number("kor_porez", 14, 2),  number("rabat_p", 6, 2),      number("carina_p", 6, 2),
                    number("zavistro_p", 6, 2),  number("mar_vrij", 14, 2),    number("mar_iz", 14, 4),
                    number("marza_p", 10, 2),    number("stanje", 14, 3),      number("saldon", 14, 2),
                    number("saldop", 14, 2),     {"tarifa", Text, 8},          {"probpromid", Count}}),
         {"barkod"}},
        {"gstanje",
         {{"gstanjeID", Key},
          {"sifrasklad", Text, 3},
          {"barkod", Text, 13},
          number("stanje", 14, 3),
          {"ozndok", Text, 2},
          {"brojdok", Text, 5},
          {"datdok", Date},
          number("cijena", 14, 4),
          number("nabavna_", 14, 4),
          number("prosnab_", 14, 4),
          number("cijena_", 14, 2),
          number("cbez_por", 14, 2),
          number("rabat_p", 6, 2),
          number("carina_p", 6, 2),
          number("zavistro_p", 6, 2),
          {"sifdobav", Text, 7},
          number("prvp_cijena", 14, 2),
          number("prmp_cijena", 14, 2)},
         {"barkod"}},
        {"rsetup", registerColumns("rsetupID")},
        // A register of another name, as a caller may pass one.
        {"rsetup2", registerColumns("rsetup2ID")},
        {"skladist",
         {{"skladistID", Key},
          {"sifrasklad", Text, 3},
          number("malop_", 1),
          number("cijenakat_", 1),
          {"vrcijene", Text, 20},
          {"SIFCJEN", Text, 3},
          {"nazivsklad", Text, 30},
          {"sifjt", Text, 3}}},
        {"proizvod",
         {{"proizvodID", Key},
          {"barkod", Text, 13},
          {"naziv", Text, 40},
          number("porez", 6, 2),
          {"tarifa", Text, 8},
          number("prvp_cijena", 14, 2),
          number("prmp_cijena", 14, 2),
          {"dat_cij", Date},
          {"dok_cij", Text, 10},
          {"grupa", Text, 10}},
         {"barkod"}},
        {"cjen_sta",
         {{"cjen_staID", Key},
          {"SIFCJEN", Text, 3},
          {"barkod", Text, 13},
          number("vp_cijena", 14, 2),
          number("mp_cijena", 14, 2)}},
        {"grupa", {{"grupaID", Key}, {"grupa", Text, 10}, {"TreeKey", Text, 20}, {"nazivgrup", Text, 30}}},
        {"jn_ugozag",
         {{"jn_ugozagID", Key},
          {"ugovorguid", Text, 36},
          {"akonto", Text, 7},
          {"datump", Date},
          {"datumz", Date},
          {"datpotugo", Date},
          {"oj_txt", Memo},
          {"Idpredmeta", Text, 20}}},
        {"c_kupac",
         {{"c_kupacID", Key},
          {"ugovorguid", Text, 36},
          {"barkod", Text, 13},
          {"grupa", Text, 10},
          number("vp_cijena", 12, 2),
          number("mp_cijena", 12, 2),
          number("rabat", 6, 2),
          {"sifcjen", Text, 3},
          number("akcijavpc", 12, 2),
          number("akcijarabat", 6, 2),
          {"akcijaod", Date},
          {"akcijado", Date},
          {"pom_naziv", Text, 40}}},
        {"predzag",
         {{"predzagID", Key},
          {"sifrasklad", Text, 3},
          {"ozndok", Text, 2},
          {"brojdok", Text, 5},
          {"godina_obr", Text, 4},
          {"vrijdo", Date}}},
        {"predsta",
         {{"predstaID", Key},
          {"sifrasklad", Text, 3},
          {"ozndok", Text, 2},
          {"brojdok", Text, 5},
          {"godina_obr", Text, 4},
          {"barkod", Text, 13},
          number("izlaz", 12, 3)}},
        {"normativ",
         {{"normativID", Key},
          {"barkod", Text, 13},
          {"materjal", Text, 13},
          number("kolicina", 12, 4),
          number("nosubnorma", 1)}},
        {"altercode", {{"altercodeID", Key}, {"altercode", Text, 20}, {"barkod", Text, 13}}},
        // The document folders, a row each.
        {"folders", withAudit({{"foldersID", Key},
                               {"treekey", Text, 32},
                               {"treeparent", Text, 32},
                               {"treetext", Text, 40},
                               number("nbar", 5),
                               number("privatef", 1),
                               number("rstatus", 1)})},
        // The stored scripts and the payment orders.
        {"skripta", withAudit({{"skriptaID", Key},
                               {"idskripte", Text, 20},
                               {"opis", Text, 60},
                               {"showprg", Text, 20},
                               {"exeprg", Text, 20},
                               {"skripta", Memo}})},
        {"virmani", {{"virmaniID", Key}, {"VIRMANI_ID", Text, 10}}},
        // The payroll calculations and the tables that carry their reference.
        {"ref_pod", {{"datup", Date}, number("ref_podid", 10)}},
        {"obr_doh", {{"obr_dohID", Key}, {"datup", Date}, number("ref_podid", 10)}},
        {"m_kred", {{"m_kredID", Key}, {"datup", Date}, number("ref_podid", 10)}},
        {"m_obu", {{"m_obuID", Key}, {"datup", Date}, number("ref_podid", 10)}},
        {"m_dod", {{"m_dodID", Key}, {"datup", Date}, number("ref_podid", 10)}},
        {"m_drad", {{"m_dradID", Key}, {"datup", Date}, number("ref_podid", 10)}},
        {"koef_dj", {{"koef_djID", Key}, {"datup", Date}, number("ref_podid", 10)}},
        {"m_odsus", {{"m_odsusID", Key}, {"datup", Date}, number("ref_podid", 10)}},
        // A transfer document's header, as its screen keeps it.
        {"zaglavlj",
         {{"sifrasklad", Text, 3},
          {"osifskl1", Text, 3},
          {"oozndok1", Text, 2},
          {"brojdok", Text, 5},
          {"datdok", NullableDate},
          {"akonto", Text, 7},
          {"kontkol_", Count},
          {"malop_", Count},
          {"malop_1", Count}}},
        // The company's business year.
        {"sektor", {{"godina_obr", Text, 4}}},
        // The books of the VAT return, database `pdv`.
        {"ura", withAudit({{"uraid", Key},         {"oz_nal", Text, 2},    {"br_nal", Text, 8},
                           {"rbr", Count},         {"broj_rn", Text, 20},  {"datum", NullableDate},
                           {"akonto", Text, 10},   {"nazivro1", Text, 40}, {"matbr", Text, 13},
                           {"iznosb_pdv", Amount}, {"iznoss_pdv", Amount}, {"ukupno", Amount},
                           {"odbitida", Amount},   {"odbitine", Amount},   {"datupl", NullableDate},
                           {"iznosupl", Amount},   {"veza_", Text, 20},    {"vrsta", Text, 20},
                           {"sifjt", Text, 4},     {"osn_0", Amount},      {"osn1", Amount},
                           {"odbitida1", Amount},  {"odbitine1", Amount},  {"odbitida2", Amount},
                           {"odbitine2", Amount},  {"iznosb_pdv2", Amount}})},
        {"ira", withAudit({{"iraid", Key},         {"oz_nal", Text, 2},    {"br_nal", Text, 8},
                           {"rbr", Count},         {"broj_rn", Text, 20},  {"datum", NullableDate},
                           {"akonto", Text, 10},   {"nazivro1", Text, 40}, {"matbr", Text, 13},
                           {"iznoss_pdv", Amount}, {"nepodlj", Amount},    {"izvoz", Amount},
                           {"ostalo", Amount},     {"cl15_osn", Amount},   {"cl15_porez", Amount},
                           {"kpot_osn", Amount},   {"kpot_porez", Amount}, {"datupl", NullableDate},
                           {"iznosupl", Amount},   {"veza_", Text, 20},    {"vrsta", Text, 20},
                           {"k_14", Amount},       {"k_15", Amount},       {"sifjt", Text, 4},
                           {"osn_0", Amount},      {"utuzem", Amount},     {"osn1", Amount},
                           {"porez1", Amount},     {"osn2", Amount},       {"porez2", Amount}})},
        {"korvel", {{"akonto", Text, 10}, {"nazivro1", Text, 40}, {"sifraro", Text, 10}, {"oib", Text, 11}}},
        {"jutrfil", {{"sifjt", Text, 4}, {"imejt", Text, 40}}},
        {"prometna",
         {{"broj_konta", Text, 10},
          {"akonto", Text, 10},
          {"brojdok", Text, 20},
          {"datknj", NullableDate},
          {"duguje", Amount}}},
        {"pdv_zag",
         {{"pdv_zagid", Key},
          {"pdv_zagguid", Text, 32},
          {"datumod", NullableDate},
          {"datumdo", NullableDate}}},
        {"pdv_sta", withAudit({{"pdv_staid", Key},
                               {"id", Text, 2},
                               {"opis", Memo},
                               {"pdv_zagguid", Text, 32},
                               {"oznaka", Count},
                               {"iznos1", Amount},
                               {"iznos2", Amount}})},
        // The customs directory `korvel`.
        {"tar2002",
         {{"tarozn", Text, 10},
          {"WTO_STOPA", Text, 30},
          {"EU_STOPA", Text, 30},
          {"CEFTA_STOPA", Text, 30},
          {"osob_auto", Logical},
          {"rab_auto", Logical}}},
        {"kvo2002",
         {{"kvo2002ID", Key},
          {"prilog", Text, 12},
          {"tarbr", Text, 25},
          {"stopa", Text, 30},
          {"kstopa", Text, 30}}},
        {"tecaj", {{"tecajID", Key}, {"SIFRAV", Text, 3}, number("tecaj", 12, 6)}},
        {"baza24", {{"baza24ID", Key}, {"sifra_pr", Text, 4}, number("koef_tros", 6, 2)}},
    };
    return tables;
}

tables::Field localField(const Column& column) {
    // `Number` passes the column's own width and decimals and the other numeric kinds fixed ones,
    // so a width written on an `Amount` column has no effect.
    const auto numeric = [&](int width, int decimals) {
        return tables::Field{
            .name = column.name, .type = FieldType::Numeric, .width = width, .decimals = decimals};
    };
    switch (column.kind) {
    case Key: return {.name = column.name, .type = FieldType::Integer, .autoIncrement = true};
    case Text: return {.name = column.name, .width = column.width};
    case Memo: return {.name = column.name, .type = FieldType::Memo};
    case Number: return numeric(column.width, column.decimals);
    // The fixed sizes here and below have to match the `numeric` types in `serverColumn`, or a
    // value could fit on one back end and not on the other.
    case Amount: return numeric(14, 2);
    case Count: return numeric(5, 0);
    case Rate: return numeric(16, 6);
    case Date: return {.name = column.name, .type = FieldType::Date};
    case NullableDate: return {.name = column.name, .type = FieldType::Date, .nullable = true};
    case Stamp: return {.name = column.name, .type = FieldType::DateTime, .nullable = true};
    case Logical: return {.name = column.name, .type = FieldType::Logical};
    }
    // Reached only by a value outside the enumeration. The switch has no default, which lets a
    // compiler warn of a kind without a case.
    return {};
}

// Gives the column's part of the `create table` statement. Names go in unquoted, so PostgreSQL
// folds them to lower case: `SIFCJEN` is stored as `sifcjen`, and unquoted statements may write it
// either way.
QString serverColumn(const QString& table, const Column& column) {
    const QString name = column.name;
    switch (column.kind) {
    // `%1` is filled in twice: for `grupa` this gives `grupaID integer primary key default
    // nextval('sq_grupa_grupaID')`. The sequence name must be the one that `serverStatements`
    // creates. An insert that gives the key itself does not advance the sequence, so a row
    // numbered later could collide with it.
    case Key: return QString("%1 integer primary key default nextval('sq_%2_%1')").arg(name, table);
    // PostgreSQL pads `char` values with blanks and refuses longer text: `AB` in a `char(3)`
    // column is stored with one blank after it. A width of 0 is refused when the table is made, so
    // a `Text` column must state its width.
    case Text: return QString("%1 char(%2)").arg(name).arg(column.width);
    case Memo: return name + " text";
    // The width counts the digits on both sides of the point: `numeric(6,2)` holds up to 9999.99.
    // PostgreSQL refuses a larger value and rounds extra decimals.
    case Number: return QString("%1 numeric(%2,%3)").arg(name).arg(column.width).arg(column.decimals);
    case Amount: return name + " numeric(14,2)";
    case Count: return name + " numeric(5,0)";
    case Rate: return name + " numeric(16,6)";
    // PostgreSQL has no empty date, so both kinds become the same type, and a row that leaves
    // either out holds null.
    case Date:
    case NullableDate: return name + " date";
    case Stamp: return name + " timestamp";
    case Logical: return name + " boolean";
    }
    return {};
}

} // namespace

// Goes through the definitions in turn and ignores case, so `ROBPROM` finds `robprom`. Two tables
// must differ in more than case, or the second would not be found.
const TableDefinition& suiteTable(const QString& name) {
    for (const TableDefinition& table : catalogue())
        if (name.compare(table.name, Qt::CaseInsensitive) == 0)
            return table;
    ADD_FAILURE() << "The suite has no table " << name.toStdString();
    // Static, because the returned reference has to outlive the call. The recorded failure does
    // not leave the function, so the caller goes on with this definition, which has no columns.
    static const TableDefinition none{"", {}};
    return none;
}

// Copies the definitions, so a caller may change its list without touching the catalogue. The
// result has as many entries as `names`: a repeated name is repeated, and an unknown one adds the
// definition without columns.
std::vector<TableDefinition> suiteTables(const QStringList& names) {
    std::vector<TableDefinition> tables;
    for (const QString& name : names)
        tables.push_back(suiteTable(name));
    return tables;
}

// Keeps the order of the columns and includes the key; `RuleTables::create` looks up the columns
// to be filled in this list.
tables::Fields localFields(const TableDefinition& table) {
    tables::Fields fields;
    for (const Column& column : table.columns)
        fields.push_back(localField(column));
    return fields;
}

// A table with a key, such as `grupa`, gives two statements; `sektor`, which has none, gives just
// `create table sektor (godina_obr char(4))`. The definition's tags are not used, so the server
// table has no index besides that of its primary key.
QStringList serverStatements(const TableDefinition& table) {
    QStringList statements;
    QStringList columns;
    for (const Column& column : table.columns) {
        // The sequence goes into the result while the columns are still being gathered, which puts
        // it before the table. PostgreSQL resolves the name in `nextval` when it makes the table,
        // so the sequence must exist by then. No column owns it, so dropping the table would leave
        // it behind.
        if (column.kind == Key)
            statements << QString("create sequence sq_%1_%2").arg(table.name, column.name);
        columns << serverColumn(table.name, column);
    }
    statements << QString("create table %1 (%2)").arg(table.name, columns.join(", "));
    return statements;
}

} // namespace kelo::test
