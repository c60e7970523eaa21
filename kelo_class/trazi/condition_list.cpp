/*
 * Turns typed text into conditions on a cursor's fields and writes them out as one logical
 * expression. ConditionList::add checks the text, reads it as a value of the field's kind and
 * stores it in the row. Later joinTests goes through the rows and builds one bracketed test for
 * each condition, with the values as literals for a local expression or as question marks with a
 * separate value list for SQL. A value that cannot be read is still stored, and stops the writing
 * with an error instead.
 */
#include "kelo_class/trazi/condition_list.h"

#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/cursors/cursor.h"
#include "platform/expr/session.h"

#include <QRegularExpression>

namespace kelo::trazi {
namespace {

// The condition editor compares with this same word when it chooses the mask, so the two spellings
// must agree.
const QString between = "Between";

bool isPlainNumber(const QString& text) {
    // Takes 12, 12., -.5 and +3.25, but not 1e3, 1,5 or an empty text. A comma is free to separate
    // the two bounds.
    static const QRegularExpression plain(R"(^[+-]?(\d+\.?\d*|\.\d+)$)");
    return plain.match(text).hasMatch();
}

/// A date box that was left blank holds only its marks.
bool isBlankDate(const QString& text) {
    return std::ranges::none_of(text, [](QChar c) { return c.isLetterOrNumber(); });
}

struct Bounds {
    QString low;
    QString high;
};

Bounds splitAtComma(const QString& text) {
    // "5, 10" gives 5 and 10. Without a comma indexOf is -1 and both bounds become the whole text.
    const qsizetype comma = text.indexOf(u',');
    return {text.left(comma).trimmed(), text.mid(comma + 1).trimmed()};
}

/// The typed text read as a value of the kind; nothing when it is none.
std::optional<Value> read(FieldKind kind, const QString& text) {
    switch (kind) {
    case FieldKind::Number:
        // Text that is no number gives nothing, and the error for too many digits is turned into
        // the same answer, so add meets a single kind of failure.
        try {
            if (const std::optional<Decimal> number = Decimal::parse(text))
                return Value(*number);
        } catch (const Error&) { // more digits than a number holds
        }
        return std::nullopt;
    case FieldKind::Date:
        if (const std::optional<QDate> date = parseDate(text, settings()))
            return Value(*date);
        return std::nullopt;
    // Whatever is not T reads as false; check has let only T and F through by then.
    case FieldKind::Logical: return Value(upper(QString(text).remove(u'.')) == "T");
    case FieldKind::Text:
    case FieldKind::Memo: return Value(QString(text).remove(u'\'').remove(u'"'));
    case FieldKind::Other: break;
    }
    return Value(text);
}

std::optional<Refusal> check(FieldKind kind, const QString& op, const QString& text) {
    const bool isRange = op == between;
    // Tested before the bounds are looked at, so that a range always splits into exactly two. "5,"
    // passes here and, on a number field, fails below because its upper bound is empty.
    if (isRange && text.count(u',') != 1)
        return Refusal::BetweenNeedsOneComma;
    if (kind == FieldKind::Logical && !QStringList{"T", "F"}.contains(upper(text)))
        return Refusal::NotLogical;
    if (kind == FieldKind::Number) {
        const Bounds bounds = splitAtComma(text);
        if (isRange ? !isPlainNumber(bounds.low) || !isPlainNumber(bounds.high) : !isPlainNumber(text))
            return Refusal::NotNumber;
    }
    // Dates are not tested for being readable here. Such a value is stored as not fitting, and
    // joinTests throws when the condition is used.
    return std::nullopt;
}

enum class Language { Local, Sql };

/// One test of the condition, with `field` and the values already written for their language.
QString test(Language language, const QString& op, const QString& field, const QString& low,
             const QString& high) {
    // All arguments go into one call of arg, here and below. Chained calls would also replace a %1
    // that happens to stand inside a typed value.
    if (op == "=")
        return QString("%1 = %2").arg(field, low);
    if (op == "<>")
        return QString("NOT (%1 = %2)").arg(field, low);
    if (op == ">=" || op == "<=" || op == ">" || op == "<")
        return QString("%1 %2 %3").arg(field, op, low);
    // The value comes before the field in both forms of the contains test.
    if (op == "$" && language == Language::Sql)
        return QString("AT(%1, %2) > 0").arg(low, field);
    if (op == "$")
        return QString("%1 $ %2").arg(low, field);
    if (op == between && language == Language::Sql)
        return QString("%1 BETWEEN %2 AND %3").arg(field, low, high);
    if (op == between)
        return QString("BETWEEN(%1, %2, %3)").arg(field, low, high);
    throw Error(errors::badArgument, QString("Nepoznati operator %1.").arg(op));
}

/// Calls `each` with the field as the test names it and the condition's values, for every condition in
/// field order, and joins the tests.
QString joinTests(const std::vector<ConditionRow>& rows, Join join, bool matchCase,
                  const std::function<QString(const QString& op, const QString& field, const Value& low,
                                              const Value& high)>& each) {
    QStringList tests;
    for (const ConditionRow& row : rows) {
        // Rows without a condition add nothing, so a list with none at all gives an empty text.
        if (!row.condition)
            continue;
        const Condition& condition = *row.condition;
        if (!condition.fits)
            throw Error(errors::typeMismatch,
                        QString("Vrijednost %1 ne odgovara polju %2.").arg(condition.typed, row.caption));
        // Without case matching both sides are put in capitals: Ana in NAZIV is tested as
        // UPPER(NAZIV) = 'ANA'. Memo fields do not take part and always compare as typed.
        const bool folds = kindOf(row.type) == FieldKind::Text && !matchCase;
        const auto folded = [&](const Value& value) {
            return folds && value.isText() ? Value(upper(value.text())) : value;
        };
        const QString field = folds ? QString("UPPER(%1)").arg(row.name) : row.name;
        // The brackets keep the AND inside a BETWEEN, and any NOT, apart from the AND or OR that
        // joins the tests.
        tests.append("(" + each(condition.op, field, folded(condition.low), folded(condition.high)) + ")");
    }
    return tests.join(join == Join::All ? " AND " : " OR ");
}

} // namespace

// Date and date-time letters share one kind, and so the same mask and the same reading. A letter
// not listed becomes Other.
FieldKind kindOf(char typeLetter) {
    switch (typeLetter) {
    case 'Y':
    case 'N':
    case 'F':
    case 'B':
    case 'I': return FieldKind::Number;
    case 'D':
    case 'T': return FieldKind::Date;
    case 'L': return FieldKind::Logical;
    case 'C':
    case 'V': return FieldKind::Text;
    case 'M': return FieldKind::Memo;
    default: return FieldKind::Other;
    }
}

std::optional<OperatorChoice> operatorsFor(FieldKind kind) {
    // Every operator offered here or in allOperators needs its branch in test, which throws for
    // one it does not know.
    const QStringList ordering{"=", "<>", ">=", "<=", ">", "<"};
    switch (kind) {
    case FieldKind::Number:
    case FieldKind::Date: return OperatorChoice{ordering + QStringList{between}, true};
    case FieldKind::Logical: return OperatorChoice{{"=", "<>"}, false};
    case FieldKind::Text:
    case FieldKind::Memo: return OperatorChoice{ordering + QStringList{"$"}, true};
    case FieldKind::Other: break;
    }
    return std::nullopt;
}

QStringList allOperators() {
    return {"=", "<>", ">=", "<=", ">", "<", "$", between};
}

QString ConditionRow::shownValue() const {
    if (!condition)
        return {};
    // The bounds of such a condition may be raw text, so the user sees exactly what was typed.
    if (!condition->fits)
        return condition->typed;
    const auto shown = [](const Value& value) {
        return value.isDate() ? formatDate(value.date(), settings()) : displayText(value, settings());
    };
    return condition->op == between ? shown(condition->low) + "," + shown(condition->high)
                                    : shown(condition->low);
}

ConditionList ConditionList::ofCursor(cursors::Cursor& cursor) {
    std::vector<ConditionRow> rows;
    for (const tables::Field& field : cursor.layout().fields()) {
        // Skipping these fields means that a row's index can differ from the field's number in the
        // cursor.
        if (field.type == tables::FieldType::General)
            continue;
        rows.push_back(
            {.caption = upper(field.name), .type = static_cast<char>(field.type), .name = field.name});
    }
    return ConditionList(std::move(rows));
}

std::optional<Refusal> ConditionList::add(int index, const QString& op, const QString& typed) {
    // at throws for an index outside the rows.
    ConditionRow& row = rows_.at(index);
    const FieldKind kind = kindOf(row.type);
    const QString text = trimmed(typed);
    // Blank input takes the condition off the row and counts as success.
    if (text.isEmpty() || (kind == FieldKind::Date && isBlankDate(text))) {
        row.condition.reset();
        return std::nullopt;
    }
    if (const std::optional<Refusal> refusal = check(kind, op, text))
        return refusal;

    Condition condition{.op = op, .typed = text};
    const auto take = [&](const QString& part, Value& into) {
        // Braces around a date are dropped before it is read. One unreadable bound is enough to
        // make the whole condition unfit, and its raw text takes the place of the value.
        const std::optional<Value> value =
            read(kind, kind == FieldKind::Date ? QString(part).remove(u'{').remove(u'}') : part);
        condition.fits = condition.fits && value;
        into = value.value_or(Value(part));
    };
    if (op == between) {
        const Bounds bounds = splitAtComma(text);
        take(bounds.low, condition.low);
        take(bounds.high, condition.high);
    } else {
        take(text, condition.low);
    }
    // Stored only now that it is complete, so a refusal above cannot leave a half-changed row.
    row.condition = std::move(condition);
    return std::nullopt;
}

bool ConditionList::hasConditions() const {
    // Counts conditions whose value does not fit too, so writing them out can still throw.
    return std::ranges::any_of(rows_, [](const ConditionRow& row) { return row.condition.has_value(); });
}

QString ConditionList::localCondition(Join join, bool matchCase) const {
    return joinTests(rows_, join, matchCase,
                     [](const QString& op, const QString& field, const Value& low, const Value& high) {
                         return test(Language::Local, op, field, literalOf(low), literalOf(high));
                     });
}

SqlCondition ConditionList::sqlCondition(Join join, bool matchCase) const {
    SqlCondition sql;
    // The markers are matched by position, so values must be added in the order in which the tests
    // are written. IZNOS between 5 and 10 and NAZIV equal to Ana, joined by All and without case
    // matching, give (IZNOS BETWEEN ? AND ?) AND (UPPER(NAZIV) = ?) with the values 5, 10 and ANA.
    sql.text = joinTests(rows_, join, matchCase,
                         [&](const QString& op, const QString& field, const Value& low, const Value& high) {
                             sql.values.push_back(low);
                             if (op == between)
                                 sql.values.push_back(high);
                             return test(Language::Sql, op, field, "?", "?");
                         });
    return sql;
}

QString literalOf(const Value& value) {
    switch (value.type()) {
    case Value::Type::Text: return "'" + QString(value.text()).replace("'", "''") + "'";
    case Value::Type::Number:
    // The brackets keep a minus sign with its number, as in (-5).
    case Value::Type::Currency: return "(" + value.number().toString() + ")";
    case Value::Type::Date: {
        const QDate date = value.date();
        // Written year first, whatever date form the session has; an invalid date becomes the
        // empty literal.
        return date.isValid() ? date.toString("{^yyyy-MM-dd}") : "{}";
    }
    case Value::Type::Logical: return value.logical() ? ".T." : ".F.";
    case Value::Type::Null: return ".NULL.";
    default: throw Error(errors::typeMismatch, "Vrijednost se ne može napisati kao konstanta.");
    }
}

} // namespace kelo::trazi
