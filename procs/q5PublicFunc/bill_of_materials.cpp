/*
 * Breaks a product down into its basic materials and puts them into a cursor. azunorma reads the
 * top rows of the norm table, explode follows each material into its own norm through the reader
 * it is given, and leafMaterials drops the rows whose material was itself broken down. The
 * remaining rows go into an in-memory table with three more fields. explode and leafMaterials
 * touch no table themselves, so they work with any reader.
 */
#include "procs/q5PublicFunc/bill_of_materials.h"

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/tables/table.h"
#include "procs/q5PublicFunc/suite_statements.h"

#include <set>

namespace kelo {
namespace norms {
namespace {

// Appends one level to collected, then goes down from each of its rows in turn. path holds the
// articles from the top down to this level, and quantity is how many units of the article above
// are to be made.
void explodeInto(std::vector<NormLine>& collected, std::vector<QString>& path, std::vector<NormLine> level,
                 const Decimal& quantity, const NormReader& read) {
    const size_t first = collected.size();
    for (NormLine& line : level) {
        line.madeQuantity = quantity;
        collected.push_back(std::move(line));
    }
    // Deeper calls append behind this point, so the loop covers just the rows of its own level.
    const size_t last = collected.size();
    for (size_t position = first; position < last; ++position) {
        // A copy, because the recursion appends to collected and may move its elements, which
        // would leave a reference dangling.
        const NormLine line = collected[position];
        if (!line.hasOwnNorm)
            continue;
        const QString material = trimmed(line.material);
        // Only the current branch is searched, so a material may occur in several branches, and
        // just a return to one of its own ancestors is an error.
        if (std::find(path.begin(), path.end(), material) != path.end())
            throw Error(errors::badArgument, "Normativ artikla " + material + " sadrži sam sebe.");
        std::vector<NormLine> next = read(line.material);
        for (NormLine& row : next)
            row.made = line.material;
        path.push_back(material);
        // For 10 tables with 4 legs each, the norm of the leg is exploded for 40. If a leg takes 2
        // screws, their row has quantity 2 and madeQuantity 40, which makes 80 screws.
        explodeInto(collected, path, std::move(next), line.quantity * quantity, read);
        path.pop_back();
    }
}

} // namespace

std::vector<NormLine> explode(const std::vector<NormLine>& top, const Decimal& quantity,
                              const NormReader& read) {
    std::vector<NormLine> collected;
    std::vector<QString> path;
    // The article asked for opens the path, so that a norm leading back to it is caught too. The
    // first row speaks for the whole level.
    if (!top.empty())
        path.push_back(trimmed(top.front().made));
    explodeInto(collected, path, top, quantity, read);
    return collected;
}

// What counts is which norms were collected, not hasOwnNorm: a material whose norm turned out to
// have no rows remains a leaf. Equal materials from different branches stay separate rows.
std::vector<NormLine> leafMaterials(const std::vector<NormLine>& collected) {
    std::set<QString> articles;
    for (const NormLine& line : collected)
        articles.insert(trimmed(line.article));
    std::vector<NormLine> leaves;
    for (const NormLine& line : collected)
        if (!articles.contains(trimmed(line.material)))
            leaves.push_back(line);
    return leaves;
}

} // namespace norms

using norms::NormLine;

namespace {

bool holdsExactly(const Value& stored, const Value& wanted) {
    if (stored.isText() && wanted.isText())
        return equalsExactly(stored.text(), wanted.text());
    return stored == wanted;
}

} // namespace

QString azunorma(const QString& cfnorma, const Value& vvalue, const Value& npkolicina,
                 const QString& cnormtable, const QString& curname) {
    // These names become part of the SQL text, where no parameter can stand, so they are checked
    // before any statement is built.
    const QString table = suite::checkedTable(cnormtable, "tablice normativa");
    const QString topField = suite::checkedName(cfnorma, "polja");
    const QString alias = suite::checkedName(curname, "kursora");
    tables::Fields normFields;
    const auto read = [&](const QString& field, const Value& value, const QString& made) {
        const suite::Rows rows =
            suite::selectRows("SELECT * FROM " + table + " WHERE " + field + " = ?", {value});
        normFields = rows.columns();
        std::vector<NormLine> lines;
        for (size_t row = 0; row < rows.size(); ++row) {
            // Local SQL compares texts only as far as the shorter one reaches.
            if (!holdsExactly(rows.at(row, field), value))
                continue;
            const Value& quantity = rows.at(row, "kolicina");
            lines.push_back({.values = rows.row(row),
                             .article = rows.at(row, "barkod").textOrEmpty(),
                             .material = rows.at(row, "materjal").textOrEmpty(),
                             .quantity = quantity.numberOrZero(),
                             // A switch never filled in (null on a server, a blank 0 locally) is 0.
                             .hasOwnNorm = rows.at(row, "nosubnorma").numberOrZero().isZero(),
                             .made = made,
                             .madeQuantity = {}});
        }
        return lines;
    };
    const QString made = vvalue.isText() ? vvalue.text() : QString();
    const std::vector<NormLine> top = read(topField, vvalue, made);
    if (top.empty())
        return {};
    const Decimal quantity = npkolicina.numberOrZero();
    // Whatever field selected the top rows, the levels below are always looked up by barkod.
    const std::vector<NormLine> leaves = norms::leafMaterials(norms::explode(
        top, quantity, [&](const QString& article) { return read("barkod", article, article); }));

    // The reads have filled normFields by now, so the result starts with the norm table's own
    // fields in their order.
    tables::Fields fields = normFields;
    fields.push_back({.name = "pbarkod", .width = 13});
    fields.push_back({.name = "pkolicina", .type = tables::FieldType::Numeric, .width = 13, .decimals = 4});
    fields.push_back({.name = "norma", .type = tables::FieldType::Numeric, .width = 1});
    const tables::TablePtr result = tables::Table::inMemory(fields);
    // Positions count from 0: with 8 fields in the norm table, pbarkod is 8, pkolicina 9 and norma
    // 10.
    const int extra = static_cast<int>(normFields.size());
    for (const NormLine& line : leaves) {
        tables::FieldValues values;
        for (size_t field = 0; field < line.values.size(); ++field)
            values.push_back({static_cast<int>(field), line.values[field]});
        values.push_back({extra, line.made});
        // This is the number of units of pbarkod, not the need for the material, which is kolicina
        // times pkolicina.
        values.push_back({extra + 1, line.madeQuantity.rounded(4)});
        values.push_back({extra + 2, 0});
        result->append(values);
    }
    const cursors::SelectedArea kept(cursors::WorkAreas::current().selected());
    cursors::WorkAreas::current().open(result, Name(alias));
    return curname;
}

KELO_PROCEDURE(azunorma);

} // namespace kelo
