#pragma once

#include "platform/expr/expression.h"
#include "platform/expr/registration.h"

// The table of commands. One line, at namespace level in a .cpp file, adds a command to the language:
//
//     KELO_COMMAND("SET FILTER TO", [](Tokens& tokens) -> Action {
//         const Expression condition = tokens.atEnd() ? Expression() : Expression::parse(tokens);
//         return [=] { setFilter(condition); };
//     });
//     KELO_LOOP_COMMAND("SCAN", "ENDSCAN", parseScan);
//
// The parse function runs once, when the program is read, with the keywords already taken; it must take the
// rest of the statement and change nothing. Several commands may begin with the same keywords: they are tried
// in turn, those with more keywords first, until one reads the whole statement. One declines by returning an
// empty action or by a syntax error; when all do, the error of the one that read furthest is reported.

#define KELO_COMMAND(keywords, ...) KELO_REGISTER(addCommand(keywords, __VA_ARGS__))
#define KELO_LOOP_COMMAND(keywords, ending, ...) KELO_REGISTER(addLoopCommand(keywords, ending, __VA_ARGS__))

namespace kelo {

/// What a statement does each time that it runs. It runs guarded, and its errors get its line.
using Action = std::function<void()>;
using CommandParser = Action (*)(Tokens& tokens);

/// Runs the statements of a loop once. False when the loop must end at once (EXIT or RETURN).
using LoopBody = std::function<bool()>;
using LoopAction = std::function<void(const LoopBody& body)>;
using LoopParser = LoopAction (*)(Tokens& tokens);

/// The name of a file, table, alias or form in a command: as it stands, in quotes, or as `(expression)`.
class NameOperand {
public:
    /// No name at all: it evaluates to the empty text.
    NameOperand() = default;
    /// A name that stands bare ends at a blank or at one of `stops`.
    static NameOperand parse(Tokens& tokens, QStringView stops = u",");

    bool isGiven() const { return !written_.isEmpty() || !expression_.isNull(); }
    QString evaluate() const;

private:
    QString written_;
    Expression expression_;
};

/// Reads ON or OFF.
bool parseSwitch(Tokens& tokens);

/// Reads one item or more, separated by commas: `parseList(tokens, Expression::parse)`.
template <typename Parse>
auto parseList(Tokens& tokens, const Parse& parseItem) {
    std::vector<decltype(parseItem(tokens))> items;
    do
        items.push_back(parseItem(tokens));
    while (tokens.accept(","));
    return items;
}

/// Reads `WITH a, @b` if it is there, for `Expression::callWith`.
std::vector<Expression> parseWithArguments(Tokens& tokens);

/// Reads the rest as one statement without a block, for commands that keep another (ON ERROR, ON KEY).
Action parseCommand(Tokens& tokens);

namespace catalogue {
bool addCommand(const char* keywords, CommandParser parse);
bool addLoopCommand(const char* keywords, const char* ending, LoopParser parse);
} // namespace catalogue

} // namespace kelo
