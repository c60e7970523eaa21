#include "procs/kelofunc/select_lists.h"

#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"

namespace kelo {
namespace {

bool endsAPart(QChar c) {
    return c == u',' || c == u'(' || c == u')' || c == u' ';
}

/// Upper case, with ";" at the end unless it is empty.
QString exceptionList(const QString& exceptions) {
    QString list = upper(exceptions);
    if (!list.isEmpty() && !list.endsWith(u';'))
        list += u';';
    return list;
}

QStringList itemsOf(const QString& itemList) {
    return itemList.split(u';', Qt::SkipEmptyParts);
}

bool isException(const QString& item, const QString& exceptions) {
    return exceptions.contains(sqlFildInFunc(item) + u';');
}

} // namespace

bool isaggregate(const QString& item) {
    const QString text = upper(trimmed(item));
    static const char* const aggregates[] = {"AVG(", "COUNT(", "CNT(", "MIN(", "MAX(", "SUM("};
    return std::ranges::any_of(aggregates, [&](const char* name) { return text.startsWith(name); });
}

QString sqlFildInFunc(const QString& expression) {
    const qsizetype point = expression.indexOf(u'.');
    if (point < 0)
        return {};
    qsizetype start = point;
    while (start > 0 && !endsAPart(expression[start - 1]))
        --start;
    qsizetype end = point + 1;
    while (end < expression.size() && !endsAPart(expression[end]))
        ++end;
    const QString field = upper(trimmed(QStringView(expression).sliced(start, end - start)));
    return !field.isEmpty() && field[0].isDigit() ? QString() : field;
}

QStringList selectItems(const QString& selectList) {
    QStringList items;
    QString item;
    qsizetype open = 0;
    for (const QString& piece : selectList.split(u',', Qt::SkipEmptyParts)) {
        item = open > 0 ? item + u',' + piece : piece;
        open += piece.count(u'(') - piece.count(u')');
        if (open <= 0) {
            items.append(item);
            open = 0; // a stray ")" must not join all that follows
        }
    }
    if (open > 0)
        items.append(item);
    return items;
}

QString ReturnSqlFildList(const QString& selectList, const QString& exceptions, const QString& delimiter) {
    const QString excepted = exceptionList(exceptions);
    QStringList kept;
    for (const QString& item : selectItems(selectList))
        if (!isException(upper(item), excepted))
            kept.append(item);
    return upper(kept.join(delimiter.isEmpty() ? QString(";") : delimiter));
}

QString CreateGroupBy(const QString& itemList, const QString& exceptions) {
    const QString excepted = exceptionList(exceptions);
    QStringList fields;
    for (const QString& item : itemsOf(upper(itemList))) {
        const QString field = sqlFildInFunc(item);
        if (!field.isEmpty() && !excepted.contains(field + u';') && !isaggregate(item))
            fields.append(field);
    }
    return fields.join(u',');
}

QString MakeAgregate(const QString& selectList, const QString& groupBy) {
    QString grouped = upper(groupBy);
    if (!grouped.endsWith(u','))
        grouped += u',';
    const auto isGrouped = [&](const QString& text) {
        return grouped.contains(text + u',', Qt::CaseInsensitive);
    };
    QStringList result;
    for (const QString& untrimmed : selectItems(upper(selectList))) {
        const QString item = trimmed(untrimmed);
        const qsizetype as = item.indexOf(" AS ");
        const QString name = as < 0 ? QString() : item.mid(as + 4);
        if (isaggregate(item) || isGrouped(item) || (!name.isEmpty() && isGrouped(name))) {
            result.append(item);
            continue;
        }
        const QString expression = as < 0 ? item : item.left(as);
        const QString field = sqlFildInFunc(item);
        const QString outputName = !name.isEmpty() ? name : field.mid(field.indexOf(u'.') + 1);
        // An item with neither a name nor a field, such as a constant, stays valid without one.
        result.append("MAX(" + expression + ")" + (outputName.isEmpty() ? QString() : " AS " + outputName));
    }
    return result.join(u',');
}

QString fieldListExcept(const QStringList& fieldNames, const QString& exceptions) {
    const QString excepted = exceptionList(exceptions);
    QString list;
    for (const QString& name : fieldNames)
        if (!excepted.contains(upper(name) + u';'))
            list += upper(name) + u';';
    list.chop(1);
    return list;
}

QString ifinasstring(const QString& selectItems, const QString& neededNames) {
    const QString needed = ";" + upper(neededNames);
    QStringList result;
    for (const QString& item : itemsOf(selectItems)) {
        const QString full = upper(trimmed(item));
        const qsizetype as = full.indexOf("AS ");
        const QString outputName = as < 0 ? full.mid(2) : trimmed(QStringView(full).sliced(as + 3));
        if (needed.contains(";" + outputName + ";"))
            result.append(full);
    }
    return result.join(u',');
}

QString listapolja(const QString& alias, const QString& exceptions) {
    const tables::RecordLayout& layout = cursors::cursorOf(alias)->layout();
    QStringList names;
    for (int field = 0; field < layout.fieldCount(); ++field)
        names.append(layout.field(field).name);
    return fieldListExcept(names, exceptions);
}

KELO_PROCEDURE(isaggregate);
KELO_PROCEDURE(sqlFildInFunc);
KELO_PROCEDURE(ReturnSqlFildList);
KELO_PROCEDURE(CreateGroupBy);
KELO_PROCEDURE(MakeAgregate);
KELO_PROCEDURE(ifinasstring);
/// The fields of the cursor of an alias, less the exceptions, each followed by ";" but the last.
KELO_PROCEDURE(listapolja);

} // namespace kelo
