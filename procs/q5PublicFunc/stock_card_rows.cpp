/*
 * Moves card lines between query rows and CardLine and writes changed fields back to robprom.
 * eachLine runs a query locally or on the server, builds a LineColumns from the result's columns
 * and hands each row, read into a CardLine, to the caller's visit. LineColumns::change compares a
 * line before and after its recomputation, and LineWriter::save turns the difference into an
 * UPDATE. The static field tables tie this together: a column number in a LineChange is an index
 * into them. LineWriter commits in groups and, when it opened the server transaction itself,
 * recovers from a failed statement through a savepoint.
 */
#include "procs/q5PublicFunc/stock_card_rows.h"

#include "platform/core/text.h"
#include "platform/remote/connections.h"
#include "platform/sql/local_sql.h"
#include "platform/tables/table.h"
#include "procs/kelofunc/dialect.h"
#include "procs/kelofunc/failed_fill.h"
#include "procs/kelofunc/session_object.h"

namespace kelo::stockcard {
namespace {

/// An amount of the line, with the decimals that describe how it is stored.
struct NumberField {
    const char* name;
    Decimal CardLine::*member;
    // Null for a field whose decimals the card does not track; the column's own setting is then
    // not read.
    int FieldDecimals::*decimals;
};

// The index here is the field's number in LineChange and in numbers_; text fields are numbered on
// from the end of this table.
const NumberField numberFields[] = {
    {"ulaz", &CardLine::ulaz, nullptr},
    {"izlaz", &CardLine::izlaz, nullptr},
    {"nabavna_", &CardLine::nabavna_, &FieldDecimals::nabavna_},
    {"ulaz_nav", &CardLine::ulaz_nav, &FieldDecimals::ulaz_nav},
    {"izlaz_nav", &CardLine::izlaz_nav, &FieldDecimals::izlaz_nav},
    {"prosnab_", &CardLine::prosnab_, &FieldDecimals::prosnab_},
    {"cijena", &CardLine::cijena, &FieldDecimals::cijena},
    {"iznos", &CardLine::iznos, &FieldDecimals::iznos},
    {"cijena_", &CardLine::cijena_, nullptr},
    {"stara_", &CardLine::stara_, &FieldDecimals::stara_},
    {"cbez_por", &CardLine::cbez_por, &FieldDecimals::cbez_por},
    {"porez", &CardLine::porez, &FieldDecimals::porez},
    {"porez_iz", &CardLine::porez_iz, &FieldDecimals::porez_iz},
    {"ulaz_vrij", &CardLine::ulaz_vrij, nullptr},
    {"izlaz_vrij", &CardLine::izlaz_vrij, nullptr},
    {"ulaz_vrijbp", &CardLine::ulaz_vrijbp, &FieldDecimals::ulaz_vrijbp},
    {"izlaz_vrijbp", &CardLine::izlaz_vrijbp, &FieldDecimals::izlaz_vrijbp},
    {"pppv_ulaz", &CardLine::pppv_ulaz, &FieldDecimals::pppv_ulaz},
    {"pppv_izlaz", &CardLine::pppv_izlaz, &FieldDecimals::pppv_izlaz},
    {"kor_cijene", &CardLine::kor_cijene, &FieldDecimals::kor_cijene},
    {"kor_porez", &CardLine::kor_porez, &FieldDecimals::kor_porez},
    {"rabat_p", &CardLine::rabat_p, nullptr},
    {"carina_p", &CardLine::carina_p, nullptr},
    {"zavistro_p", &CardLine::zavistro_p, nullptr},
    {"mar_vrij", &CardLine::mar_vrij, &FieldDecimals::mar_vrij},
    {"mar_iz", &CardLine::mar_iz, &FieldDecimals::mar_iz},
    {"marza_p", &CardLine::marza_p, &FieldDecimals::marza_p},
    {"stanje", &CardLine::stanje, &FieldDecimals::stanje},
    {"saldon", &CardLine::saldon, &FieldDecimals::saldon},
    {"saldop", &CardLine::saldop, &FieldDecimals::saldop},
};

struct TextField {
    const char* name;
    QString CardLine::*member;
    // Only text fields marked true are compared and saved.
    bool written;
};

const TextField textFields[] = {
    {"sifrasklad", &CardLine::sifrasklad, false}, {"ozndok", &CardLine::ozndok, false},
    {"brojdok", &CardLine::brojdok, false},       {"godina_obr", &CardLine::godina_obr, false},
    {"tipdok", &CardLine::tipdok, false},         {"barkod", &CardLine::barkod, false},
    {"akonto", &CardLine::akonto, true},          {"status", &CardLine::status, false},
    {"sifskl1", &CardLine::sifskl1, false},       {"ozndok1", &CardLine::ozndok1, false},
};

/// The joined settings, each a small whole number; a missing join reads as 0.
struct CountField {
    const char* name;
    int CardLine::*member;
};

const CountField countFields[] = {
    {"malop_", &CardLine::malop_},   {"cijenakat_", &CardLine::cijenakat_},
    {"kor_cij", &CardLine::kor_cij}, {"cijenazu_", &CardLine::cijenazu_},
    {"dvostk_", &CardLine::dvostk_}, {"malop_1", &CardLine::malop_1},
};

// The first match wins; -1 marks a column the query does not have, and read then leaves the member
// at its default.
int positionOf(const tables::Fields& columns, const char* name) {
    for (size_t i = 0; i < columns.size(); ++i)
        if (sameName(columns[i].name, QString::fromLatin1(name)))
            return static_cast<int>(i);
    return -1;
}

template <typename Named>
std::vector<int> positionsOf(const tables::Fields& columns, const Named& named) {
    // Keeps one entry per field, -1 included, so positions and field table share an index.
    std::vector<int> positions;
    for (const auto& field : named)
        positions.push_back(positionOf(columns, field.name));
    return positions;
}

} // namespace

LineColumns::LineColumns(const tables::Fields& columns)
    : numbers_(positionsOf(columns, numberFields)), texts_(positionsOf(columns, textFields)),
      counts_(positionsOf(columns, countFields)), datdok_(positionOf(columns, "datdok")),
      robpromID_(positionOf(columns, "robpromID")), vrcijene_(positionOf(columns, "vrcijene")),
      warehouse_(positionOf(columns, "skl_sifra")), pr_porez_(positionOf(columns, "pr_porez")) {
    // The result's real decimals replace the defaults: a prosnab_ column with 2 decimals sets
    // decimals_.prosnab_ to 2 in place of 4.
    for (size_t i = 0; i < std::size(numberFields); ++i)
        if (numberFields[i].decimals && numbers_[i] >= 0)
            decimals_.*numberFields[i].decimals = columns[numbers_[i]].decimals;
}

CardLine LineColumns::read(const Arguments& row) const {
    CardLine line;
    for (size_t i = 0; i < std::size(numberFields); ++i)
        if (numbers_[i] >= 0)
            line.*numberFields[i].member = row[numbers_[i]].numberOrZero();
    for (size_t i = 0; i < std::size(textFields); ++i)
        if (texts_[i] >= 0)
            line.*textFields[i].member = row[texts_[i]].textOrEmpty();
    for (size_t i = 0; i < std::size(countFields); ++i)
        if (counts_[i] >= 0)
            line.*countFields[i].member = row[counts_[i]].numberOrZero().toInt();
    if (datdok_ >= 0) {
        const Value& date = row[datdok_];
        // Anything but a date gives a null QDate, which sorts before valid dates, so
        // CardRules::isOpen takes the line as closed.
        line.datdok = date.isDate() || date.isDateTime() ? date.date() : QDate();
    }
    if (robpromID_ >= 0)
        line.robpromID = row[robpromID_].numberOrZero().toInt64();
    // The warehouse's joined code tells a missing row from a price kind that was never filled in.
    const bool priceKind = vrcijene_ >= 0 && row[vrcijene_].isText();
    // A null joined code leaves vrcijene unset; a code with a null kind gives an empty text. If
    // the query lacks skl_sifra, only a text kind sets it.
    if (warehouse_ >= 0 ? !row[warehouse_].isNull() : priceKind)
        line.vrcijene = priceKind ? row[vrcijene_].text() : QString();
    if (pr_porez_ >= 0)
        line.pr_porez = row[pr_porez_].numberOrZero();
    return line;
}

LineChange LineColumns::change(const Arguments& row, const CardLine& before, const CardLine& after) const {
    LineChange change;
    for (size_t i = 0; i < std::size(numberFields); ++i) {
        const auto member = numberFields[i].member;
        // A null reads as 0 but is not one: the server keeps it until the line's value is written.
        if (numbers_[i] >= 0 && (before.*member != after.*member || row[numbers_[i]].isNull())) {
            change.columns.push_back(static_cast<int>(i));
            change.values.push_back(after.*member);
        }
    }
    for (size_t i = 0; i < std::size(textFields); ++i) {
        const auto member = textFields[i].member;
        if (textFields[i].written && texts_[i] >= 0 && !equalsExactly(before.*member, after.*member)) {
            // With 30 number fields, akonto at index 6 becomes column 36, and columnName takes the
            // 30 off again.
            change.columns.push_back(static_cast<int>(std::size(numberFields) + i));
            change.values.push_back(trimmedRight(after.*member));
        }
    }
    return change;
}

const char* LineColumns::columnName(int column) {
    const auto numbers = static_cast<int>(std::size(numberFields));
    return column < numbers ? numberFields[column].name : textFields[column - numbers].name;
}

void eachLine(const QString& statement, const QString& alias,
              const std::function<void(const CardLine& line, const LineColumns& columns,
                                       const Arguments& row)>& visit) {
    const QString text = removelyndatabase(RemoveChr13(statement));
    Object& settings = *sessionObject();
    // What `visit` throws is not a failure of the query, and must not end the application.
    std::exception_ptr failure;
    std::optional<LineColumns> columns;
    const auto each = [&](const Arguments& row) {
        // After a failure the remaining rows run through without being visited.
        if (failure)
            return;
        try {
            visit(columns->read(row), *columns, row);
        } catch (...) {
            failure = std::current_exception();
        }
    };
    fillOrEnd({text, alias, alias}, [&] {
        // A run of the fill starts without a failure left from an earlier run.
        failure = nullptr;
        if (settings.get("nconectiontype") != Value(2)) {
            // The columns must be known before the first row, because each dereferences them.
            columns.emplace(sql::describe(text));
            sql::eachRow(text, each);
            return;
        }
        const tables::TablePtr rows =
            remote::Connections::current().get(settings.get("cdatasource")).execute(text).rows;
        const tables::RecordLayout& layout = rows->layout();
        columns.emplace(layout.fields());
        // One buffer serves all rows here, so visit must copy what it keeps beyond its call.
        Arguments row(layout.fieldCount());
        for (tables::RecordNumber number = 1; number <= rows->recordCount(); ++number) {
            const QByteArray record = rows->record(number);
            for (int field = 0; field < layout.fieldCount(); ++field)
                row[field] = rows->value(record.constData(), field);
            each(row);
        }
    });
    if (failure)
        std::rethrow_exception(failure);
}

namespace {

// Bounds how many lines a failed statement can force to be sent again.
constexpr int savesPerGroup = 5000;
const char* const savepoint = "savepoint kartica_red";
const char* const backToSavepoint = "rollback to savepoint kartica_red";

} // namespace

LineWriter::LineWriter() {
    Object* settings = sessionObject();
    if (!settings || settings->get("nconectiontype") != Value(2)) {
        transaction_.emplace();
        return;
    }
    server_ = &remote::Connections::current().get(settings->get("cdatasource"));
    // Must be asked before begin. A transaction already open belongs to the caller: the writer
    // then neither commits nor sets savepoints.
    ownsTransaction_ = !server_->inTransaction();
    if (ownsTransaction_)
        server_->begin();
}

LineWriter::~LineWriter() {
    // Also while a failure unwinds: the lines before it stay saved. A commit that fails here has rolled
    // back, and the failure that is unwinding is the one to report.
    try {
        if (transaction_)
            transaction_->commit();
        if (ownsTransaction_)
            server_->commit();
    } catch (...) {
    }
}

void LineWriter::save(qint64 robpromID, const LineChange& change) {
    if (change.isEmpty())
        return;
    Arguments bound = change.values;
    // The key goes last to match the placeholder in the WHERE clause.
    bound.push_back(Decimal(robpromID));
    Statement& statement = statementOf(change);
    if (server_)
        sendToServer(statement.text, bound);
    else
        statement.local->run(bound);
    // A save that throws is not counted.
    if (++inGroup_ == savesPerGroup)
        endGroup();
}

LineWriter::Statement& LineWriter::statementOf(const LineChange& change) {
    // Looked up by the list of changed columns, so lines that change the same fields share one
    // statement; its text is built on first use.
    Statement& statement = statements_[change.columns];
    if (statement.text.isEmpty()) {
        QStringList assignments;
        for (const int column : change.columns)
            assignments << QString(LineColumns::columnName(column)) + " = ?";
        // A change of stanje and akonto gives UPDATE robprom SET stanje = ?, akonto = ? WHERE
        // robpromID = ?.
        statement.text = "UPDATE robprom SET " + assignments.join(", ") + " WHERE robpromID = ?";
        if (!server_)
            statement.local = std::make_unique<sql::PreparedChange>(statement.text);
    }
    return statement;
}

void LineWriter::sendToServer(const QString& text, const Arguments& bound) {
    // In the caller's transaction a failure goes straight up, and recovery is left to the caller.
    if (!ownsTransaction_) {
        server_->execute(text, bound);
        return;
    }
    // An empty list means a new group or a recovery just done; the savepoint then covers what
    // follows.
    if (sentSinceSavepoint_.empty())
        server_->execute(savepoint);
    try {
        server_->execute(text, bound);
    } catch (const Error&) {
        // The server's transaction refuses everything after a failed statement: back to the savepoint,
        // and the lines saved since then once more.
        server_->execute(backToSavepoint);
        // The exchange empties the list before the resend, so the next save sets a new savepoint
        // behind the resent lines.
        for (const Sent& sent : std::exchange(sentSinceSavepoint_, {}))
            server_->execute(*sent.text, sent.bound);
        // Reported although the earlier lines are restored, because this line was not saved.
        throw;
    }
    // Added only after success. The pointer refers to the text kept in statements_, which must
    // stay in place until the group ends.
    sentSinceSavepoint_.push_back({&text, bound});
}

void LineWriter::endGroup() {
    inGroup_ = 0;
    // The commit below ends the savepoint, so these lines must not be sent again.
    sentSinceSavepoint_.clear();
    if (transaction_) {
        transaction_->commit();
        // A new transaction follows at once, so that the next save and the destructor have one to
        // work in.
        transaction_.emplace();
    }
    if (ownsTransaction_) {
        server_->commit();
        server_->begin();
    }
}

} // namespace kelo::stockcard
