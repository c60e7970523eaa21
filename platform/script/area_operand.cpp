/*
 * Keeps what follows IN as an alias or an expression when the statement is read, and works out the
 * area anew each time it is asked for. `area` gives the number, and `cursor` goes through it to
 * the open table, so both follow what is open at that moment.
 */
#include "platform/script/area_operand.h"

#include "platform/cursors/cursor_errors.h"

namespace kelo::script {

AreaOperand AreaOperand::parseIn(Tokens& tokens) {
    return tokens.accept("IN") ? parse(tokens) : AreaOperand();
}

AreaOperand AreaOperand::parse(Tokens& tokens) {
    AreaOperand operand;
    operand.given_ = true;
    // Only a parenthesis or a literal begins an expression. A bare word is an alias, so `IN kupci`
    // does not read a variable of that name.
    if (tokens.at("(") || tokens.peek().kind == Token::Kind::Literal)
        operand.expression_ = Expression::parse(tokens);
    else
        operand.alias_ = tokens.expectWord();
    return operand;
}

int AreaOperand::area() const {
    cursors::WorkAreas& areas = cursors::WorkAreas::current();
    if (!given_)
        return areas.selected();
    const Value named = expression_.isNull() ? Value(alias_) : expression_.evaluate();
    if (named.isNumber()) {
        if (named.toInt() < 0)
            throw Error(errors::badArgument, QString("Radno područje %1 ne postoji.").arg(named.toInt()));
        return named.toInt();
    }
    const QString alias = named.text().trimmed();
    // 0 from the lookup means that no area has this alias.
    if (const int area = areas.areaOf(alias))
        return area;
    throw Error(errors::unknownAlias, QString("Alias %1 nije otvoren.").arg(alias.toUpper()));
}

cursors::CursorPtr AreaOperand::cursor() const {
    const int number = area();
    if (cursors::CursorPtr found = cursors::WorkAreas::current().cursorIn(number))
        return found;
    throw Error(errors::noTableInArea, "U odabranom radnom području nije otvorena tablica.");
}

} // namespace kelo::script
