/*
 * Works out what a customer pays for an article under the contracts valid on a date and leaves the
 * answer in the cursor `cc_kupac`. It reads the article, its group, the warehouse's unit, the
 * contracts and their items, then pairs items with the contracts that cover the unit. Three
 * sources are tried in turn: promotions, items of the article itself, items of its group or an
 * ancestor. The first that yields a result ends the search. Row 1 of the in-memory result is the
 * answer, so each source sorts its candidates and writes its best one there.
 */
#include "procs/q5PublicFunc/customer_prices.h"

#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/tables/table.h"
#include "procs/q5PublicFunc/suite_statements.h"

#include <algorithm>

namespace kelo {
namespace contracts {

namespace {

/// The first 250 characters of a unit list without the trailing blanks.
QString unitListOf(const QString& unitList) {
    // Matching and sorting both go through this cut, so they judge a contract by the same text.
    return trimmedRight(unitList.left(250));
}

} // namespace

bool coversUnit(const QString& unitList, const QString& unit) {
    const QString list = unitListOf(unitList);
    // A contract without a unit list holds for the whole customer, even when the warehouse gave no
    // unit.
    if (list.isEmpty())
        return true;
    return ("\\" + QString(list).replace(u'\r', u'\\') + "\\").contains("\\" + unit + "\\");
}

bool isGroupOrAncestor(const QString& groupKey, const QString& articleGroupKey) {
    const QString key = trimmed(groupKey);
    // Tree keys grow by extending the parent's key, so an ancestor's key is a prefix: 01 and 0102
    // both match an article in 010203. An empty key is refused first, since every text starts with
    // the empty one and such a group would match all articles.
    return !key.isEmpty() && trimmed(articleGroupKey).startsWith(key);
}

bool listsUnitsBefore(const QString& a, const QString& b) {
    // A strict comparison, as the sorts need. The empty list is the smallest text and therefore
    // comes last.
    return unitListOf(a) > unitListOf(b);
}

} // namespace contracts

using namespace contracts;

namespace {

QDate dateOf(const Value& value) {
    // Anything that is neither a date nor a date with time becomes an invalid `QDate`, which
    // callers test with `isValid` or let sort below real dates.
    return value.isDate() ? value.date() : value.isDateTime() ? value.dateTime().date() : QDate();
}

/// A contract item with what its contract adds to it.
struct Item {
    size_t row;        ///< in the items read
    Value contractKey; ///< `jn_ugozagID`
    QString unitList;  ///< the contract's `oj_txt`
    QDate signed_;     ///< `datpotugo`
    Value akonto, idPredmeta;
    QString groupKey; ///< `TreeKey` of a group item's group
};

/// The fields of `cc_kupac`, of the types of the columns that their values come from.
tables::Fields resultFields(const suite::Rows& items, const suite::Rows& contracts,
                            const suite::Rows& products) {
    // Looks a column up without regard to case and works on a copy of its description, so renaming
    // it leaves the rows read untouched. A column that is not found falls back to a number of
    // width 12 with 2 decimals.
    const auto typed = [](const suite::Rows& rows, const QString& column, const QString& name) {
        for (tables::Field field : rows.columns())
            if (lower(field.name) == lower(column)) {
                field.name = name;
                // The result takes the values written to it, so a key column must not bring its
                // own numbering along.
                field.autoIncrement = false;
                return field;
            }
        return tables::Field{.name = name, .type = tables::FieldType::Numeric, .width = 12, .decimals = 2};
    };
    const tables::Field amount{.type = tables::FieldType::Numeric, .width = 12, .decimals = 2};
    const auto named = [](tables::Field field, const char* name) {
        field.name = name;
        return field;
    };
    // The order here is the order of `Column`, which addresses these fields by position; a field
    // added or moved here must be moved there too.
    return {{.name = "ctip", .width = 1},
            {.name = "Barkod", .width = 13},
            typed(items, "vp_cijena", "vp_cijena"),
            typed(items, "mp_cijena", "Mp_cijena"),
            typed(items, "rabat", "Rabat"),
            typed(items, "sifcjen", "sifcjen"),
            typed(contracts, "akonto", "akonto"),
            typed(contracts, "Idpredmeta", "Idpredmeta"),
            named(amount, "cs_Vp_cijena"),
            named(amount, "cs_Mp_cijena"),
            named(amount, "Vcijena"),
            typed(items, "akcijavpc", "akcijavpc"),
            typed(items, "akcijarabat", "akcijarabat"),
            {.name = "Valuta", .width = 3},
            typed(items, "pom_naziv", "pom_naziv"),
            typed(products, "naziv", "Naziv")};
}

/// Positions in `cc_kupac`.
enum Column {
    ctip,
    barkod,
    vpCijena,
    mpCijena,
    rabat,
    sifcjen,
    akonto,
    idPredmeta,
    // Positions 8 to 10 belong to `cs_Vp_cijena`, `cs_Mp_cijena` and `Vcijena`, which have no
    // enumerator because nothing here writes them; the count resumes at 11.
    akcijavpc = 11,
    akcijarabat,
    valuta,
    pomNaziv,
    naziv
};

/// The price-list prices of the article, 0 and 0 without a list row.
std::pair<Decimal, Decimal> listPrices(const QString& priceList, const QString& article) {
    // An item without a price list needs no query and gets zero for both prices.
    if (trimmed(priceList).isEmpty())
        return {};
    const suite::Rows rows = suite::selectRows(
        "SELECT SIFCJEN, barkod, vp_cijena, mp_cijena FROM cjen_sta WHERE SIFCJEN = ? AND barkod = ?",
        {priceList, article});
    // The codes are compared again exactly, since the database may use a looser text comparison
    // than the one wanted here.
    for (size_t row = 0; row < rows.size(); ++row)
        if (equalsExactly(rows.at(row, "SIFCJEN").textOrEmpty(), priceList) &&
            equalsExactly(rows.at(row, "barkod").textOrEmpty(), article))
            return {rows.at(row, "vp_cijena").numberOrZero(), rows.at(row, "mp_cijena").numberOrZero()};
    return {};
}

} // namespace

int getcijena_c_kupac(const QString& pbarkod, const QString& pakonto, const Value& pdatum,
                      const QString& pskladist) {
    // Leaves before anything is opened, so a `cc_kupac` from an earlier call stays as it was.
    if (!suite::onServer())
        return 0;
    const QDate date = dateOf(pdatum);
    const suite::Rows products =
        suite::selectRows("SELECT barkod, naziv, grupa FROM merka!proizvod WHERE barkod = ?", {pbarkod});
    std::optional<size_t> product;
    for (size_t row = 0; row < products.size() && !product; ++row)
        if (equalsExactly(products.at(row, "barkod").textOrEmpty(), pbarkod))
            product = row;
    QString articleGroupKey = "XXXXXXXX";
    const suite::Rows groups = suite::selectRows("SELECT grupa, TreeKey FROM grupa");
    std::map<QString, QString> groupKeys;
    // Group codes are trimmed on both sides of the lookup, so padding does not matter. If a code
    // occurs twice, the later row wins.
    for (size_t row = 0; row < groups.size(); ++row)
        groupKeys[trimmed(groups.at(row, "grupa").textOrEmpty())] = groups.at(row, "TreeKey").textOrEmpty();
    bool hasGroup = false;
    if (product) {
        const QString group = trimmed(products.at(*product, "grupa").textOrEmpty());
        const auto found = groupKeys.find(group);
        // Without a group that is known in `grupa`, no group item is collected later, whatever the
        // contracts contain.
        hasGroup = !group.isEmpty() && found != groupKeys.end();
        articleGroupKey = hasGroup ? found->second : QString();
    }
    const suite::Rows warehouses =
        suite::selectRows("SELECT sifrasklad, sifjt FROM merka!skladist WHERE sifrasklad = ?", {pskladist});
    QString unit;
    for (size_t row = 0; row < warehouses.size(); ++row)
        if (equalsExactly(warehouses.at(row, "sifrasklad").textOrEmpty(), pskladist)) {
            const Value& code = warehouses.at(row, "sifjt");
            // The unit code may be stored as a number or as text; either way it becomes trimmed
            // text, the form `coversUnit` compares. An unknown warehouse leaves the unit empty.
            unit = trimmed(code.isNumber() ? code.number().toString() : code.textOrEmpty());
            break;
        }

    // Both ends of the contract's period count. The item query below repeats this condition, so
    // the two must change together, or items would be read whose contract is not in this list.
    const suite::Rows contracts = suite::selectRows("SELECT jn_ugozagID, ugovorguid, akonto, datump, datumz, "
                                                    "datpotugo, oj_txt, Idpredmeta FROM jn_ugozag "
                                                    "WHERE akonto = ? AND datump <= ? AND datumz >= ?",
                                                    {pakonto, date, date});
    const suite::Rows items = suite::selectRows(
        "SELECT c.c_kupacID, c.ugovorguid, c.barkod, c.grupa, c.vp_cijena, c.mp_cijena, c.rabat, c.sifcjen, "
        "c.akcijavpc, c.akcijarabat, c.akcijaod, c.akcijado, c.pom_naziv FROM c_kupac c "
        "JOIN jn_ugozag h ON h.ugovorguid = c.ugovorguid WHERE h.akonto = ? AND h.datump <= ? AND h.datumz "
        ">= ?",
        {pakonto, date, date});

    std::vector<Item> articleItems, groupItems;
    for (size_t row = 0; row < items.size(); ++row) {
        for (size_t contract = 0; contract < contracts.size(); ++contract) {
            // The pair is kept when the contract is exactly this customer's, owns the item and
            // covers the unit.
            if (!equalsExactly(contracts.at(contract, "akonto").textOrEmpty(), pakonto) ||
                !equalsExactly(contracts.at(contract, "ugovorguid").textOrEmpty(),
                               items.at(row, "ugovorguid").textOrEmpty()) ||
                !coversUnit(contracts.at(contract, "oj_txt").textOrEmpty(), unit))
                continue;
            Item item{row,
                      contracts.at(contract, "jn_ugozagID"),
                      contracts.at(contract, "oj_txt").textOrEmpty(),
                      dateOf(contracts.at(contract, "datpotugo")),
                      contracts.at(contract, "akonto"),
                      contracts.at(contract, "Idpredmeta"),
                      {}};
            // One item may enter both lists, as the article's own and as one of its group. The
            // copy made here still has an empty `groupKey`.
            if (equalsExactly(items.at(row, "barkod").textOrEmpty(), pbarkod))
                articleItems.push_back(item);
            const QString group = trimmed(items.at(row, "grupa").textOrEmpty());
            // The `contains` test comes before the index, because `[]` on a map would insert an
            // empty entry for an unknown group.
            if (hasGroup && !group.isEmpty() && groupKeys.contains(group) &&
                isGroupOrAncestor(groupKeys[group], articleGroupKey)) {
                item.groupKey = trimmed(groupKeys[group]);
                groupItems.push_back(item);
            }
        }
    }
    const auto number = [&](const Item& item, const char* field) {
        return items.at(item.row, field).numberOrZero();
    };
    const auto value = [&](const Item& item, const char* field) { return items.at(item.row, field); };

    const tables::TablePtr result = tables::Table::inMemory(resultFields(items, contracts, products));
    const Value name = product ? products.at(*product, "naziv") : Value("");
    const auto rowOf = [&](const Item& item, const QString& kind) {
        return tables::FieldValues{{ctip, kind},
                                   {barkod, pbarkod},
                                   {vpCijena, number(item, "vp_cijena")},
                                   {mpCijena, number(item, "mp_cijena")},
                                   {rabat, number(item, "rabat")},
                                   {sifcjen, value(item, "sifcjen")},
                                   {akonto, item.akonto},
                                   {idPredmeta, item.idPredmeta},
                                   {akcijavpc, number(item, "akcijavpc")},
                                   {akcijarabat, number(item, "akcijarabat")},
                                   {pomNaziv, value(item, "pom_naziv")},
                                   {naziv, name}};
    };
    // Builds a comparison in which the unit lists decide first and `then` is asked only if neither
    // precedes the other. A contract naming units therefore beats a general one, however recent
    // that is.
    const auto byUnitsThen = [](auto then) {
        return [then](const Item& a, const Item& b) {
            if (listsUnitsBefore(a.unitList, b.unitList) || listsUnitsBefore(b.unitList, a.unitList))
                return listsUnitsBefore(a.unitList, b.unitList);
            return then(a, b);
        };
    };
    // Taken before `finish` opens `cc_kupac`, so it holds the area that the caller had selected.
    const cursors::SelectedArea kept(cursors::WorkAreas::current().selected());
    // Each return from here on goes through this, so the cursor is opened even when the count
    // reported is 0.
    const auto finish = [&](int found) {
        cursors::WorkAreas::current().open(result, Name("cc_kupac"));
        return found;
    };

    // Promotions whose window holds the date
    std::vector<Item> promotions;
    for (const Item& item : articleItems) {
        const QDate from = dateOf(value(item, "akcijaod")), to = dateOf(value(item, "akcijado"));
        // Both ends of the window count, and an item lacking either date is no promotion.
        if (from.isValid() && to.isValid() && from <= date && date <= to)
            promotions.push_back(item);
    }
    std::stable_sort(promotions.begin(), promotions.end(), byUnitsThen([](const Item& a, const Item& b) {
                         // Among equal unit lists the contract with the higher `jn_ugozagID` wins.
                         return a.contractKey.numberOrZero() > b.contractKey.numberOrZero();
                     }));
    // All running promotions are listed with their regular prices, so the count returned can
    // exceed 1; the best one is row 1.
    for (const Item& item : promotions)
        result->append(rowOf(item, "A"));
    if (!promotions.empty()) {
        const Item& first = promotions.front();
        // A promotion price or a promotion discount above zero is enough to end the search. If the
        // first promotion has neither, its rows stay and the article's own item rewrites row 1
        // below.
        if (number(first, "akcijavpc") > Decimal(0) || number(first, "akcijarabat") > Decimal(0)) {
            result->update(1,
                           {{rabat, number(first, "akcijarabat")}, {vpCijena, number(first, "akcijavpc")}});
            return finish(result->recordCount());
        }
    } else {
        // Gives the later steps a row 1 to update when there is no promotion; its `ctip` stays
        // unset.
        result->append({{barkod, pbarkod}});
    }

    // The article's own items, the latest signed first
    std::stable_sort(articleItems.begin(), articleItems.end(),
                     byUnitsThen([](const Item& a, const Item& b) { return a.signed_ > b.signed_; }));
    if (!articleItems.empty()) {
        const Item& item = articleItems.front();
        const auto [listWholesale, listRetail] = listPrices(value(item, "sifcjen").textOrEmpty(), pbarkod);
        const Decimal wholesale = number(item, "vp_cijena"), retail = number(item, "mp_cijena");
        // Each price falls back to the list separately: with contract prices 80 and 0 and list
        // prices 90 and 112, the row gets 80 and 112. The discount always comes from the contract.
        result->update(1, {{vpCijena, wholesale.isZero() ? listWholesale : wholesale},
                           {mpCijena, retail.isZero() ? listRetail : retail},
                           {rabat, number(item, "rabat")},
                           {pomNaziv, value(item, "pom_naziv")}});
        return finish(result->recordCount());
    }

    // Items of the article's group or of its ancestors, the deepest group first
    std::stable_sort(groupItems.begin(), groupItems.end(), byUnitsThen([&](const Item& a, const Item& b) {
                         // After the units, the later signature decides, then the higher `barkod`,
                         // then the deeper group. An invalid date sorts last.
                         if (a.signed_ != b.signed_)
                             return a.signed_ > b.signed_;
                         const QString articleA = value(a, "barkod").textOrEmpty(),
                                       articleB = value(b, "barkod").textOrEmpty();
                         if (articleA != articleB)
                             return articleA > articleB;
                         // All these keys are prefixes of the article's own key, so the greater
                         // text is the longer one: 0102 comes before 01.
                         if (a.groupKey != b.groupKey)
                             return a.groupKey > b.groupKey;
                         return value(a, "c_kupacID").numberOrZero() > value(b, "c_kupacID").numberOrZero();
                     }));
    if (!groupItems.empty()) {
        const Item& item = groupItems.front();
        const auto [listWholesale, listRetail] = listPrices(value(item, "sifcjen").textOrEmpty(), pbarkod);
        // A group item contributes its discount and price list; prices stored on the item itself
        // are not used here. Without a list row both prices are 0.
        result->update(1, {{vpCijena, listWholesale},
                           {mpCijena, listRetail},
                           {rabat, number(item, "rabat")},
                           {pomNaziv, value(item, "pom_naziv")}});
        return finish(result->recordCount());
    }
    // Reached only without an article item and hence without a promotion, so the cursor holds the
    // single row with the article's code.
    return finish(0);
}

KELO_PROCEDURE(getcijena_c_kupac);

} // namespace kelo
