#include "platform/core/paths.h"
#include "platform/expr/session.h"
#include "platform/script/area_operand.h"
#include "platform/tables/errors.h"

// Moving the record pointer, searching, and choosing the order and the filter.

namespace kelo::script {
namespace {

using cursors::WorkAreas;

Action parseGo(Tokens& tokens) {
    tokens.accept("TO");
    enum class Where { Top, Bottom, Record } where = Where::Record;
    Expression record;
    if (tokens.accept("TOP"))
        where = Where::Top;
    else if (tokens.accept("BOTTOM"))
        where = Where::Bottom;
    else
        record = Expression::parse(tokens);
    const AreaOperand area = AreaOperand::parseIn(tokens);
    return [=] {
        const cursors::CursorPtr cursor = area.cursor();
        switch (where) {
        case Where::Top: return cursor->goTop();
        case Where::Bottom: return cursor->goBottom();
        case Where::Record: return cursor->go(record.evaluate().toInt());
        }
    };
}

Action parseSkip(Tokens& tokens) {
    const Expression count = tokens.atEnd() || tokens.at("IN") ? Expression("1") : Expression::parse(tokens);
    const AreaOperand area = AreaOperand::parseIn(tokens);
    return [=] { area.cursor()->skip(count.evaluate().toInt()); };
}

Action parseLocate(Tokens& tokens) {
    const Expression condition = tokens.accept("FOR") ? Expression::parse(tokens) : Expression(".T.");
    const AreaOperand area = AreaOperand::parseIn(tokens);
    return [=] { area.cursor()->locate(condition); };
}

Action parseContinue(Tokens& tokens) {
    const AreaOperand area = AreaOperand::parseIn(tokens);
    return [=] { area.cursor()->continueLocate(); };
}

Action parseSeek(Tokens& tokens) {
    const Expression key = Expression::parse(tokens);
    NameOperand tag;
    if (tokens.accept("ORDER")) {
        tokens.accept("TAG");
        tag = NameOperand::parse(tokens);
    }
    const AreaOperand area = AreaOperand::parseIn(tokens);
    return [=] {
        const cursors::CursorPtr cursor = area.cursor();
        if (tag.isGiven())
            cursor->setOrder(tag.evaluate());
        cursor->seek(key.evaluate());
    };
}

Action parseSetFilter(Tokens& tokens) {
    const Expression condition = tokens.atEnd() || tokens.at("IN") ? Expression() : Expression::parse(tokens);
    const AreaOperand area = AreaOperand::parseIn(tokens);
    return [=] { area.cursor()->setFilter(condition.isNull() ? QString() : condition.text()); };
}

/// SET ORDER TO [[TAG] name | number] [IN area] [ASCENDING | DESCENDING]
Action parseSetOrder(Tokens& tokens) {
    Expression number;
    NameOperand tag;
    if (tokens.accept("TAG"))
        tag = NameOperand::parse(tokens);
    else if (tokens.peek().kind == Token::Kind::Literal)
        number = Expression::parse(tokens);
    else if (!tokens.atEnd() && !tokens.at("IN"))
        tag = NameOperand::parse(tokens);
    const AreaOperand area = AreaOperand::parseIn(tokens);
    const bool descending = !tokens.accept("ASCENDING") && tokens.accept("DESCENDING");
    return [=] {
        const cursors::CursorPtr cursor = area.cursor();
        QString name = tag.evaluate();
        if (!number.isNull()) {
            const int position = number.evaluate().toInt();
            const auto& indexes = cursor->table()->indexes();
            if (position < 0 || position > static_cast<int>(indexes.size()))
                throw Error(errors::unknownTag, QString("Indeks %1 ne postoji.").arg(position));
            name = position == 0 ? QString() : indexes[position - 1]->name();
        }
        cursor->setOrder(name, descending);
    };
}

/// SET KEY TO [key | RANGE [low] [, high]] [IN area]: one key stands for both bounds.
Action parseSetKey(Tokens& tokens) {
    Expression low;
    Expression high;
    const bool range = tokens.accept("RANGE");
    if (!tokens.atEnd() && !tokens.at("IN") && !tokens.at(","))
        low = Expression::parse(tokens);
    if (range && tokens.accept(","))
        high = Expression::parse(tokens);
    const AreaOperand area = AreaOperand::parseIn(tokens);
    return [=] {
        const auto valueOf = [](const Expression& bound) {
            return bound.isNull() ? Value::null() : bound.evaluate();
        };
        const Value first = valueOf(low);
        area.cursor()->setKeyRange(first, range ? valueOf(high) : first);
    };
}

/// INDEX ON key TAG name | TO file [FOR condition] [CANDIDATE | UNIQUE] [DESCENDING] [ADDITIVE]; the new
/// index becomes the selected cursor's order.
Action parseIndexOn(Tokens& tokens) {
    const Expression key = Expression::parse(tokens);
    NameOperand tag;
    NameOperand file;
    if (tokens.accept("TAG"))
        tag = NameOperand::parse(tokens);
    else {
        tokens.expect("TO");
        file = NameOperand::parse(tokens);
    }
    tables::IndexDefinition definition{.key = key.text()};
    while (!tokens.atEnd()) {
        if (tokens.accept("FOR"))
            definition.condition = Expression::parse(tokens).text();
        else if (tokens.accept("CANDIDATE"))
            definition.candidate = true;
        else if (tokens.accept("UNIQUE"))
            definition.firstOfEqualKeys = true;
        else if (tokens.accept("DESCENDING"))
            definition.descending = true;
        else if (!tokens.accept("ASCENDING") && !tokens.accept("ADDITIVE"))
            tokens.fail();
    }
    return [=] {
        const cursors::CursorPtr cursor = cursors::WorkAreas::current().get();
        tables::IndexDefinition made = definition;
        tables::IndexPtr index;
        if (tag.isGiven()) {
            made.name = tag.evaluate();
            index = cursor->table()->createTag(made);
        } else {
            made.name = stemOf(file.evaluate());
            index = cursor->table()->createIndexFile(file.evaluate(), made);
        }
        cursor->setOrder(index->name(), made.descending);
    };
}

/// Visits the rows from the top, with the cursor's area selected again before each step.
LoopAction parseScan(Tokens& tokens) {
    const Expression condition = tokens.accept("FOR") ? Expression::parse(tokens) : Expression();
    return [condition](const LoopBody& body) {
        WorkAreas& areas = WorkAreas::current();
        const int area = areas.selected();
        const cursors::CursorPtr cursor = areas.get();
        for (cursor->goTop(); !cursor->isPastLast(); cursor->skip()) {
            if ((condition.isNull() || condition.holds()) && !body())
                return;
            if (areas.cursorIn(area) != cursor)
                return;
            areas.select(area);
        }
    };
}

} // namespace

/// Moves to a record number, or to the TOP or BOTTOM of the area.
KELO_COMMAND("GO", parseGo);
/// The same as GO.
KELO_COMMAND("GOTO", parseGo);
/// Moves the record pointer forward or back by a number of rows.
KELO_COMMAND("SKIP", parseSkip);
/// Moves to the first row that meets a condition.
KELO_COMMAND("LOCATE", parseLocate);
/// Moves to the next row that meets the condition of the last LOCATE.
KELO_COMMAND("CONTINUE", parseContinue);
/// Moves to the first row whose key in the controlling index equals a value.
KELO_COMMAND("SEEK", parseSeek);
/// Sets the row filter of the area, or clears it.
KELO_COMMAND("SET FILTER TO", parseSetFilter);
/// Sets the controlling index tag of the area, or goes back to record order.
KELO_COMMAND("SET ORDER TO", parseSetOrder);
/// Limits the area to the rows whose key lies in a range.
KELO_COMMAND("SET KEY TO", parseSetKey);
/// Builds an index tag on an expression.
KELO_COMMAND("INDEX ON", parseIndexOn);
/// Repeats its statements for each row of the area that meets a condition.
KELO_LOOP_COMMAND("SCAN", "ENDSCAN", parseScan);

} // namespace kelo::script
