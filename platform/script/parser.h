#pragma once

#include "platform/script/command.h"
#include "platform/script/statement.h"

namespace kelo::script {

struct Program {
    Block main;
    std::vector<std::pair<Name, Procedure>> procedures;
    std::vector<std::pair<Name, Factory>> classes;
};

/// Reads a program, one statement at a time. The statements that hold others are read by the functions
/// below it: each is called with its keywords taken, and returns on its last line.
class Parser {
public:
    using Keywords = std::initializer_list<const char*>;

    explicit Parser(const QString& text) : reader_(text) {}

    /// A syntax error carries its line.
    Program program();

    const Line& line() const { return line_; }
    Tokens& tokens() { return tokens_; }
    std::optional<QString> nextRawLine() { return reader_.nextRawLine(); }
    /// Moves to the next statement; the present one must have been read to its end.
    bool advance();
    /// Takes the keywords if the statement begins with them.
    bool accept(const char* keywords);

    /// Reads statements up to one that begins with any of `endings`, and stops before that keyword.
    /// When the text ends first, the error is that of `opening`, which lacks the first of the endings.
    Block block(const Line& opening, Keywords endings);
    /// A block in which LOOP and EXIT may stand, with its ending taken.
    Block loopBody(Keywords endings);
    /// What follows the name of a procedure or method. It stops on the first statement that is not its own.
    Routine routine();

    [[noreturn]] static void failUnclosed(const Line& opening, const char* ending);

private:
    bool atAny(Keywords keywords) const;
    void definitionsAndStatements(Program& program);
    void appendStatement(Block& block);
    Step statement();
    Step jump(Flow flow);

    LineReader reader_;
    Line line_;
    Tokens tokens_{QString()};
    bool ended_ = false;
    bool inLoop_ = false;
    int depth_ = 0;
};

Step parseIf(Parser& parser);
Step parseCase(Parser& parser);
Step parseWith(Parser& parser);
Step parseTry(Parser& parser);
Step parseText(Parser& parser);
std::pair<Name, Factory> parseClass(Parser& parser);

/// Takes the keywords, which are separated by blanks, only if all of them come next.
bool acceptKeywords(Tokens& tokens, const char* keywords);
/// Whether the statement's first word is a variable or object, even if it is spelt as a keyword: `text = 1`.
bool beginsWithName(Tokens tokens);
/// A name with an optional `AS type`, which only documents it.
Name parseDeclaredName(Tokens& tokens);
/// `[rows]`, `[rows, columns]`, or the same in parentheses.
struct Dimensions {
    Expression rows;
    Expression columns;

    static Dimensions parse(Tokens& tokens);
    /// Resizes `held` if it is an array, and otherwise makes a new one.
    ArrayPtr apply(const Value& held) const;
};

struct LoopCommand {
    const char* keywords;
    const char* ending;
    LoopParser parse;
};
/// The loop command with which the statement begins, its keywords taken; null when there is none.
const LoopCommand* acceptLoopCommand(Tokens& tokens);

} // namespace kelo::script
