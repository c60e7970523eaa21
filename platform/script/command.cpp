/*
 * Keeps the registered commands and turns a statement into the action of the first reading that
 * fits it. Registration fills the table, and `parseCommand` takes the commands filed under the
 * first word, with assignment or call as the last candidate. `Readings` gives each candidate its
 * own copy of the tokens, so a failed one leaves no trace on the next. The rest are small readers
 * of operands that the commands share.
 */
#include "platform/script/command.h"

#include "platform/expr/session.h"
#include "platform/script/parser.h"

#include <map>

namespace kelo {
namespace {

struct Command {
    // The pointer is stored, not the text, so it must outlive the table, as a string literal does.
    const char* keywords;
    CommandParser parse;
};

struct CommandTable {
    std::map<QString, std::vector<Command>> byFirstKeyword; // those with more keywords first
    std::vector<script::LoopCommand> loops;                 // likewise
};

CommandTable& table() {
    // Built on first use, so registrations that run during static initialisation find it ready,
    // whichever source file comes first.
    static CommandTable commands;
    return commands;
}

template <typename Entry>
void insertByKeywordCount(std::vector<Entry>& entries, const Entry& entry) {
    const auto blanks = [](const Entry& each) { return QByteArrayView(each.keywords).count(' '); };
    // Sorts by falling number of blanks: `FOR EACH` with one goes before `FOR` with none, which
    // would otherwise match first. Entries with equal counts stay in order of registration.
    entries.insert(std::ranges::upper_bound(entries, blanks(entry), std::greater(), blanks), entry);
}

Action parseAssignmentOrCall(Tokens& tokens) {
    const Tokens start = tokens;
    const Expression target = Expression::parseTarget(tokens);
    const Node::Kind kind = target.root().kind;
    if (tokens.accept("="))
        return [target, value = Expression::parse(tokens)] { target.assign(value.evaluate()); };
    // A method without arguments may be called without its parentheses.
    if (kind == Node::Kind::Member)
        return [call = Expression(target.text() + "()")] { call.evaluate(); };
    if (kind == Node::Kind::Call || kind == Node::Kind::MethodCall || kind == Node::Kind::Choice)
        return [target] { target.evaluate(); };
    // Going back makes this failure count from the first word, so a command that read further
    // keeps its own error.
    tokens = start;
    tokens.fail("nepoznata naredba");
}

/// Lets the readings of one statement compete, and remembers the failure that came furthest.
class Readings {
public:
    explicit Readings(const Tokens& tokens) : start_(tokens) {}

    Action tryCommand(const Command& command) {
        Tokens tokens = start_;
        if (command.keywords && !script::acceptKeywords(tokens, command.keywords))
            return {};
        try {
            Action action = command.parse(tokens);
            if (action)
                tokens.expectEnd();
            return action;
        } catch (const Error& error) {
            // On a tie the earlier candidate's error stays. A failure at offset 12 replaces one at
            // offset 4, but not another at 12.
            if (!failure_ || tokens.peek().offset > reached_) {
                failure_ = error;
                reached_ = tokens.peek().offset;
            }
            return {};
        }
    }

    // Needs a recorded failure. There is one once all candidates have failed, since the last has
    // no keywords to miss and either returns an action or throws.
    [[noreturn]] void fail() const { throw *failure_; }

private:
    Tokens start_;
    std::optional<Error> failure_;
    qsizetype reached_ = 0;
};

std::vector<Command> candidatesFor(const Tokens& tokens) {
    std::vector<Command> candidates;
    const auto found = table().byFirstKeyword.find(tokens.peek().text.toUpper());
    if (found != table().byFirstKeyword.end() && !script::beginsWithName(tokens))
        candidates = found->second;
    candidates.push_back({nullptr, parseAssignmentOrCall});
    return candidates;
}

} // namespace

Action parseCommand(Tokens& tokens) {
    const Session::Nesting nesting; // a command can hold another
    Readings readings(tokens);
    for (const Command& command : candidatesFor(tokens)) {
        if (Action action = readings.tryCommand(command)) {
            // The readings worked on copies, so the caller's tokens still stand at the start of
            // the statement and must be consumed here.
            tokens.takeRest();
            return action;
        }
    }
    readings.fail();
}

NameOperand NameOperand::parse(Tokens& tokens, QStringView stops) {
    NameOperand name;
    if (tokens.accept("(")) {
        name.expression_ = Expression::parse(tokens);
        tokens.expect(")");
        return name;
    }
    name.written_ = tokens.peek().value.isText() ? tokens.take().value.text() : tokens.takeRaw(stops);
    // Empty quotes end here too, as an empty text counts as no name.
    if (!name.isGiven())
        tokens.fail("očekuje se ime");
    return name;
}

QString NameOperand::evaluate() const {
    return expression_.isNull() ? written_ : expression_.evaluate().text().trimmed();
}

bool parseSwitch(Tokens& tokens) {
    if (!tokens.at("ON") && !tokens.at("OFF"))
        tokens.fail("očekuje se ON ili OFF");
    const bool on = tokens.at("ON");
    tokens.take();
    return on;
}

std::vector<Expression> parseWithArguments(Tokens& tokens) {
    return tokens.accept("WITH") ? parseList(tokens, Expression::parseArgument) : std::vector<Expression>();
}

bool catalogue::addCommand(const char* keywords, CommandParser parse) {
    // Files the command under its first word: `SET FILTER TO` goes under `SET`.
    insertByKeywordCount(table().byFirstKeyword[QString(keywords).section(u' ', 0, 0)], {keywords, parse});
    return true;
}

bool catalogue::addLoopCommand(const char* keywords, const char* ending, LoopParser parse) {
    insertByKeywordCount(table().loops, {keywords, ending, parse});
    return true;
}

const script::LoopCommand* script::acceptLoopCommand(Tokens& tokens) {
    for (const LoopCommand& command : table().loops) {
        if (acceptKeywords(tokens, command.keywords))
            return &command;
    }
    return nullptr;
}

} // namespace kelo
