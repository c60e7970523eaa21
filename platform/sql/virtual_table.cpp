#include "platform/core/text.h"
#include "platform/expr/session.h"
#include "platform/sql/connection.h"
#include "platform/sql/functions.h"
#include "platform/sql/sqlite_values.h"
#include "platform/tables/index_cursor.h"
#include "platform/tables/record_reader.h"

#include <QRegularExpression>
#include <QtEndian>

#include <cmath>

// The module "kelo": a virtual table over a table of ours. It finds rows through the table's indexes where
// the conditions allow, by the leading parts of a key, and reads fields straight from the record bytes.
// It leaves every condition for SQLite to check again, so a search only has to find all rows that may match.

namespace kelo::sql {
namespace {

using tables::FieldType;
using tables::KeyPart;

constexpr int prefixOperator = SQLITE_INDEX_CONSTRAINT_FUNCTION;
constexpr int exactOperator = SQLITE_INDEX_CONSTRAINT_FUNCTION + 1;
constexpr int likeOperator = SQLITE_INDEX_CONSTRAINT_FUNCTION + 2;

struct VirtualTable : sqlite3_vtab {
    int number = 0;
};

struct Scan : sqlite3_vtab_cursor {
    tables::TablePtr table;
    std::optional<tables::ReadScope> scope;
    std::optional<tables::RecordReader> reader;
    std::optional<tables::IndexCursor> index;
    tables::RecordNumber record = 0;
    int recordCount = 0;
    bool hideDeleted = false;
    bool atEnd = true;
    const char* bytes = nullptr;
};

bool isText(FieldType type) {
    return type == FieldType::Character || type == FieldType::Varying;
}

int connect(sqlite3* database, void*, int argc, const char* const* argv, sqlite3_vtab** made, char**) {
    if (argc < 4)
        return SQLITE_ERROR;
    const int number = QByteArray(argv[3]).toInt();
    const int result = sqlite3_declare_vtab(database, connection().declarationOf(number).constData());
    if (result != SQLITE_OK)
        return result;
    auto* shown = new VirtualTable{};
    shown->number = number;
    *made = shown;
    return SQLITE_OK;
}

int disconnect(sqlite3_vtab* shown) {
    delete static_cast<VirtualTable*>(shown);
    return SQLITE_OK;
}

/// How a condition narrows one part of a key: a whole value, a leading piece of a text, or a bound.
/// A pattern of LIKE narrows a text by what comes before its first wildcard.
enum class Use : char { Equal = 'E', Prefix = 'P', Exact = 'X', Like = 'K', Low = 'L', High = 'H' };

std::optional<Use> useOf(int op) {
    switch (op) {
    case SQLITE_INDEX_CONSTRAINT_EQ: return Use::Equal;
    case prefixOperator: return Use::Prefix;
    case exactOperator: return Use::Exact;
    case likeOperator: return Use::Like;
    case SQLITE_INDEX_CONSTRAINT_GT:
    case SQLITE_INDEX_CONSTRAINT_GE: return Use::Low;
    case SQLITE_INDEX_CONSTRAINT_LT:
    case SQLITE_INDEX_CONSTRAINT_LE: return Use::High;
    default: return std::nullopt;
    }
}

bool isTextPart(const KeyPart& part, const tables::RecordLayout& layout) {
    return (part.form == KeyPart::Form::Plain || part.form == KeyPart::Form::Upper) &&
           isText(layout.field(part.field).type);
}

/// Whether a pattern of LIKE that is known while planning begins with something other than a wildcard, so
/// that a search by it pays.
bool hasLeadingText(sqlite3_index_info& info, int constraint) {
    sqlite3_value* pattern = nullptr;
    if (sqlite3_vtab_rhs_value(&info, constraint, &pattern) != SQLITE_OK || !pattern ||
        sqlite3_value_type(pattern) != SQLITE_TEXT || sqlite3_value_bytes(pattern) == 0)
        return false;
    const unsigned char first = sqlite3_value_text(pattern)[0];
    return first != '%' && first != '_';
}

struct Plan {
    int index = -1;
    QByteArray steps; // pairs of a `Use` and a part number, in the order of the arguments
    std::vector<int> constraints;
    double cost = 0;
    double rows = 0;
    bool unique = false;
};

/// What the best use of one index is.
Plan planFor(const tables::Index& index, int position, const tables::RecordLayout& layout,
             sqlite3_index_info& info, double recordCount) {
    Plan plan{.index = position};
    const auto& parts = index.key().parts();
    double rows = recordCount;
    int equalParts = 0;
    for (size_t part = 0; part < parts.size(); ++part) {
        const bool text = isTextPart(parts[part], layout);
        int equal = -1;
        int low = -1;
        int high = -1;
        for (int i = 0; i < info.nConstraint; ++i) {
            const auto& constraint = info.aConstraint[i];
            if (!constraint.usable || constraint.iColumn != parts[part].field)
                continue;
            const auto use = useOf(constraint.op);
            if (!use)
                continue;
            if (*use == Use::Low || *use == Use::High) {
                // A text's bounds follow the order of the code page only under our collation.
                const bool ranged = parts[part].form != KeyPart::Form::Digits &&
                                    parts[part].form != KeyPart::Form::Upper &&
                                    (!text || qstrcmp(sqlite3_vtab_collation(&info, i), "kelo") == 0);
                if (ranged)
                    (*use == Use::Low ? low : high) = i;
            } else if (*use == Use::Like) {
                if (text && equal < 0 && hasLeadingText(info, i))
                    equal = i;
            } else if (*use == Use::Equal || text)
                equal = i;
        }
        if (equal >= 0) {
            plan.constraints.push_back(equal);
            const auto use = useOf(info.aConstraint[equal].op);
            plan.steps += static_cast<char>(text && *use == Use::Equal ? Use::Exact : *use);
            plan.steps += static_cast<char>('0' + part);
            rows /= 20;
            ++equalParts;
            continue;
        }
        for (const auto& [bound, use] : {std::pair{low, Use::Low}, std::pair{high, Use::High}}) {
            if (bound >= 0) {
                plan.constraints.push_back(bound);
                plan.steps += static_cast<char>(use);
                plan.steps += static_cast<char>('0' + part);
                rows /= 3;
            }
        }
        break;
    }
    // A leading piece of a text finds all the keys that begin with it, even in a candidate index.
    const bool whole = !plan.steps.contains(static_cast<char>(Use::Prefix)) &&
                       !plan.steps.contains(static_cast<char>(Use::Like));
    plan.unique = index.definition().candidate && whole && equalParts == static_cast<int>(parts.size()) &&
                  index.key().isPlain();
    plan.rows = plan.unique ? 1 : std::max(rows, 1.0);
    plan.cost = plan.steps.isEmpty() ? 1e300 : std::log2(recordCount + 2) * 4 + plan.rows * 2;
    return plan;
}

int bestIndex(sqlite3_vtab* shown, sqlite3_index_info* info) {
    const tables::TablePtr table = connection().tableOf(static_cast<VirtualTable*>(shown)->number);
    if (!table) {
        info->estimatedCost = 1e300;
        return SQLITE_OK;
    }
    const double recordCount = std::max(table->recordCount(), 1);
    Plan best{.cost = recordCount, .rows = recordCount};
    const auto& indexes = table->indexes();
    for (size_t i = 0; i < indexes.size(); ++i) {
        if (!indexes[i]->isComplete() || indexes[i]->key().parts().empty())
            continue;
        Plan plan = planFor(*indexes[i], static_cast<int>(i), table->layout(), *info, recordCount);
        if (plan.cost < best.cost)
            best = std::move(plan);
    }
    info->estimatedCost = best.cost;
    info->estimatedRows = static_cast<sqlite3_int64>(best.rows);
    info->idxNum = best.index + 1;
    if (best.unique)
        info->idxFlags |= SQLITE_INDEX_SCAN_UNIQUE;
    for (size_t i = 0; i < best.constraints.size(); ++i)
        info->aConstraintUsage[best.constraints[i]].argvIndex = static_cast<int>(i) + 1;
    if (!best.steps.isEmpty()) {
        info->idxStr = sqlite3_mprintf("%s", best.steps.constData());
        info->needToFreeIdxStr = 1;
    }
    return SQLITE_OK;
}

int open(sqlite3_vtab* shown, sqlite3_vtab_cursor** made) {
    auto* scan = new Scan{};
    scan->table = connection().tableOf(static_cast<VirtualTable*>(shown)->number);
    if (!scan->table) {
        delete scan;
        return SQLITE_ERROR;
    }
    *made = scan;
    return SQLITE_OK;
}

int close(sqlite3_vtab_cursor* cursor) {
    delete static_cast<Scan*>(cursor);
    return SQLITE_OK;
}

/// The bytes of a text for a part of a key, cut to its width; `whole` tells whether they fill it.
QByteArray textKey(const KeyPart& part, const tables::RecordLayout& layout, QString text, bool pad,
                   bool& whole) {
    if (part.form == KeyPart::Form::Upper)
        text = upper(std::move(text));
    QByteArray bytes = layout.codePage().encode(text);
    whole = bytes.size() >= part.width || pad;
    if (pad && bytes.size() < part.width)
        bytes += QByteArray(part.width - bytes.size(), ' ');
    return bytes.left(part.width);
}

struct Range {
    tables::KeyRange keys;
    bool empty = false;
};

Range rangeOf(const tables::Index& index, const tables::RecordLayout& layout, const char* steps, int argc,
              sqlite3_value** argv) {
    Range range;
    QByteArray prefix;
    const auto& key = index.key();
    for (int i = 0; i < argc; ++i) {
        const Use use = static_cast<Use>(steps[2 * i]);
        const int partNumber = steps[2 * i + 1] - '0';
        const KeyPart& part = key.parts()[partNumber];
        const Value value = valueOf(argv[i], layout.field(part.field).type);
        if (value.isNull()) {
            if (use == Use::Low || use == Use::High)
                continue;
            range.empty = true;
            return range;
        }
        QByteArray bytes;
        bool whole = true;
        if (isTextPart(part, layout)) {
            if (!value.isText())
                continue;
            QString text = value.text();
            if (use == Use::Like) {
                const qsizetype wildcard = text.indexOf(QRegularExpression("[%_]"));
                text.truncate(wildcard < 0 ? text.size() : wildcard);
                if (text.isEmpty())
                    break;
            }
            bytes = textKey(part, layout, text, use == Use::Exact, whole);
            whole = whole && use != Use::Like;
        } else {
            const auto encoded = key.encodePart(partNumber, value);
            if (!encoded) {
                if (use == Use::Equal) {
                    range.empty = true;
                    return range;
                }
                continue;
            }
            bytes = *encoded;
        }
        if (use == Use::Low)
            range.keys.low = prefix + bytes;
        else if (use == Use::High)
            range.keys.high = prefix + bytes;
        else {
            prefix += bytes;
            range.keys.low = range.keys.high = prefix;
            if (!whole)
                break;
        }
    }
    if (range.keys.low.isEmpty())
        range.keys.low = prefix;
    if (range.keys.high.isEmpty())
        range.keys.high = prefix;
    return range;
}

bool isHidden(Scan& scan) {
    return scan.hideDeleted && tables::RecordLayout::isDeleted(scan.bytes);
}

void readCurrent(Scan& scan) {
    scan.bytes = scan.reader->at(scan.record);
}

void advance(Scan& scan, bool first) {
    for (;;) {
        if (scan.index) {
            if (!(first ? scan.index->first() : scan.index->next())) {
                scan.atEnd = true;
                return;
            }
            scan.record = scan.index->record();
        } else if (++scan.record > scan.recordCount) {
            scan.atEnd = true;
            return;
        }
        first = false;
        readCurrent(scan);
        if (!isHidden(scan))
            return;
    }
}

int filter(sqlite3_vtab_cursor* cursor, int indexNumber, const char* steps, int argc, sqlite3_value** argv) {
    auto& scan = *static_cast<Scan*>(cursor);
    try {
        if (!scan.scope)
            scan.scope.emplace(*scan.table);
        scan.reader.emplace(*scan.table);
        scan.index.reset();
        scan.hideDeleted = settings().hideDeleted;
        scan.record = 0;
        scan.atEnd = false;
        scan.recordCount = scan.table->recordCount();
        if (indexNumber > 0 && indexNumber <= static_cast<int>(scan.table->indexes().size())) {
            const tables::IndexPtr& index = scan.table->indexes().at(indexNumber - 1);
            const Range range = rangeOf(*index, scan.table->layout(), steps, argc, argv);
            if (range.empty) {
                scan.atEnd = true;
                return SQLITE_OK;
            }
            scan.index.emplace(*scan.table, index);
            scan.index->setRange(range.keys);
        }
        advance(scan, true);
        return SQLITE_OK;
    } catch (...) {
        connection().keepError(std::current_exception());
        return SQLITE_ERROR;
    }
}

int next(sqlite3_vtab_cursor* cursor) {
    try {
        advance(*static_cast<Scan*>(cursor), false);
        return SQLITE_OK;
    } catch (...) {
        connection().keepError(std::current_exception());
        return SQLITE_ERROR;
    }
}

int eof(sqlite3_vtab_cursor* cursor) {
    return static_cast<Scan*>(cursor)->atEnd;
}

constexpr double powersOfTen[] = {1,    1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                  1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};

/// A number field's digits, read without a `Decimal` where they are plain.
void resultNumber(sqlite3_context* context, QByteArrayView digits, const tables::RecordLayout& layout,
                  const char* record, int field) {
    qint64 units = 0;
    int scale = -1;
    int count = 0;
    bool negative = false;
    bool plain = true;
    for (const char c : digits) {
        if (c >= '0' && c <= '9') {
            units = units * 10 + (c - '0');
            ++count;
            if (scale >= 0)
                ++scale;
        } else if (c == '.' && scale < 0)
            scale = 0;
        else if (c == '-' && count == 0 && !negative)
            negative = true;
        else if (c != ' ')
            plain = false;
    }
    if (!plain || count > 17 || scale > 18) {
        resultValue(context, layout.number(record, field));
        return;
    }
    if (negative)
        units = -units;
    if (scale <= 0)
        sqlite3_result_int64(context, units);
    else
        sqlite3_result_double(context, static_cast<double>(units) / powersOfTen[scale]);
}

void resultText(sqlite3_context* context, QByteArrayView bytes, const CodePage& codePage) {
    for (const char c : bytes) {
        if (static_cast<uchar>(c) >= 0x80) {
            const QByteArray utf8 = codePage.decode(bytes).toUtf8();
            sqlite3_result_text(context, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
            return;
        }
    }
    sqlite3_result_text(context, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

int column(sqlite3_vtab_cursor* cursor, sqlite3_context* context, int field) {
    auto& scan = *static_cast<Scan*>(cursor);
    const tables::RecordLayout& layout = scan.table->layout();
    const char* record = scan.bytes;
    if (field == layout.fieldCount()) {
        sqlite3_result_int(context, tables::RecordLayout::isDeleted(record) ? 1 : 0);
        return SQLITE_OK;
    }
    const tables::Field& described = layout.field(field);
    try {
        if (described.nullable && layout.isNull(record, field)) {
            sqlite3_result_null(context);
            return SQLITE_OK;
        }
        const char* at = record + layout.offset(field);
        switch (described.type) {
        case FieldType::Character:
        case FieldType::Varying:
            resultText(context, layout.bytes(record, field),
                       described.binary ? CodePage::standard() : layout.codePage());
            break;
        case FieldType::Numeric:
        case FieldType::Float:
            resultNumber(context, layout.bytes(record, field), layout, record, field);
            break;
        case FieldType::Integer: sqlite3_result_int64(context, qFromLittleEndian<qint32>(at)); break;
        case FieldType::Double: sqlite3_result_double(context, qFromLittleEndian<double>(at)); break;
        case FieldType::Currency:
            sqlite3_result_double(context, static_cast<double>(qFromLittleEndian<qint64>(at)) / 1e4);
            break;
        case FieldType::Date: sqlite3_result_int64(context, layout.day(record, field)); break;
        case FieldType::Logical: sqlite3_result_int(context, layout.logical(record, field) ? 1 : 0); break;
        default: resultValue(context, layout.read(record, field, scan.table.get()));
        }
        return SQLITE_OK;
    } catch (...) {
        connection().keepError(std::current_exception());
        return SQLITE_ERROR;
    }
}

int rowid(sqlite3_vtab_cursor* cursor, sqlite3_int64* number) {
    *number = static_cast<Scan*>(cursor)->record;
    return SQLITE_OK;
}

int findFunction(sqlite3_vtab*, int argc, const char* name,
                 void (**function)(sqlite3_context*, int, sqlite3_value**), void**) {
    if (argc != 2)
        return 0;
    if (qstrcmp(name, "kelo_eq") == 0) {
        *function = &prefixEqualFunction;
        return prefixOperator;
    }
    if (qstrcmp(name, "kelo_exact") == 0) {
        *function = &exactEqualFunction;
        return exactOperator;
    }
    if (qstrcmp(name, "kelo_like") == 0) {
        *function = &likeFunction;
        return likeOperator;
    }
    return 0;
}

const sqlite3_module module = {
    .iVersion = 1,
    .xCreate = connect,
    .xConnect = connect,
    .xBestIndex = bestIndex,
    .xDisconnect = disconnect,
    .xDestroy = disconnect,
    .xOpen = open,
    .xClose = close,
    .xFilter = filter,
    .xNext = next,
    .xEof = eof,
    .xColumn = column,
    .xRowid = rowid,
    .xFindFunction = findFunction,
};

} // namespace

void registerModule(sqlite3* database) {
    sqlite3_create_module(database, "kelo", &module, nullptr);
}

} // namespace kelo::sql
