/*
 * Turns program text into blocks of steps, closures that run only after the parsing is over. The
 * parser holds the tokens of one statement at a time, and advance replaces them with the next. A
 * statement that holds others calls block, which comes back to statement for each line inside
 * until an ending appears. At run time each step answers with a Flow, by which LOOP, EXIT and
 * RETURN travel outwards through the blocks.
 */
#include "platform/script/parser.h"

#include "platform/core/scoped.h"

namespace kelo::script {
namespace {

// Each level of nesting recurses through block and statement, so this bounds the call stack; the
// 101st open block fails.
constexpr int maxDepth = 100;

struct Structure {
    const char* keywords;
    Step (*parse)(Parser& parser);
};

constexpr Structure structures[] = {
    {"IF", parseIf}, {"DO CASE", parseCase}, {"WITH", parseWith}, {"TRY", parseTry}, {"TEXT", parseText},
};

Step parseLoop(Parser& parser, const LoopCommand& command) {
    const LoopAction loop = command.parse(parser.tokens());
    const bool isFor = qstrcmp(command.ending, "ENDFOR") == 0;
    Block body = isFor ? parser.loopBody({command.ending, "NEXT"}) : parser.loopBody({command.ending});
    // The word after the ending is taken but not compared with the loop's variable.
    if (isFor && !parser.tokens().atEnd())
        parser.tokens().expectWord(); // NEXT i
    return [loop, body = std::move(body)] {
        Flow flow = Flow::Next;
        loop([&] {
            flow = body.run();
            // True asks the loop command to go on. LOOP has already cut the body short, so it
            // counts like a normal end, while EXIT and RETURN give false.
            return flow == Flow::Next || flow == Flow::Loop;
        });
        // EXIT is used up by this loop; only RETURN goes on to the blocks around it.
        return flow == Flow::Return ? flow : Flow::Next;
    };
}

Step parseReturn(Tokens& tokens) {
    return [result = tokens.atEnd() ? Expression() : Expression::parse(tokens)] {
        // A bare RETURN gives true. The value travels in the activation, since the Flow says only
        // that the routine ends.
        Value value = result.isNull() ? Value(true) : result.evaluate();
        Activation::current()->result = std::move(value);
        return Flow::Return;
    };
}

Step followedBy(Flow flow, Action action) {
    return [flow, action = std::move(action)] {
        action();
        return flow;
    };
}

} // namespace

Program Parser::program() {
    Program program;
    try {
        definitionsAndStatements(program);
    } catch (Error& error) {
        locate(error, line_);
        throw;
    }
    return program;
}

void Parser::definitionsAndStatements(Program& program) {
    advance();
    while (!ended_) {
        if (accept("PROCEDURE") || accept("FUNCTION")) {
            const Name name = tokens_.expectWord();
            const auto body = std::make_shared<const Routine>(routine());
            program.procedures.emplace_back(name, [body](Arguments& values) { return body->run(values); });
            // routine() already stands on the first statement after the body, so another advance
            // would lose it.
            continue;
        }
        if (accept("DEFINE CLASS"))
            program.classes.push_back(parseClass(*this));
        else
            appendStatement(program.main);
        advance();
    }
}

bool Parser::advance() {
    // Words left over from the present statement fail here. At the first call the tokens are still
    // empty, so it passes.
    tokens_.expectEnd();
    const std::optional<Line> next = reader_.nextStatement();
    ended_ = !next;
    if (next) {
        line_ = *next;
        tokens_ = Tokens(line_.text);
    }
    return !ended_;
}

bool Parser::accept(const char* keywords) {
    return atAny({keywords}) && acceptKeywords(tokens_, keywords);
}

bool Parser::atAny(Keywords keywords) const {
    const auto comesNext = [this](const char* candidate) {
        Tokens ahead = tokens_;
        return acceptKeywords(ahead, candidate);
    };
    // A statement such as endif = 1 is an assignment and must not close a block.
    return std::ranges::any_of(keywords, comesNext) && !beginsWithName(tokens_);
}

Block Parser::block(const Line& opening, Keywords endings) {
    const Scoped depth(depth_, depth_ + 1);
    if (depth_ > maxDepth)
        throw Error(errors::nestingTooDeep, "Naredbe su preduboko ugniježđene.");
    Block block;
    // The start or end of a routine or class also stops the block, so a forgotten ENDIF is
    // reported at its IF and does not swallow the procedures that follow.
    while (advance() && !atAny({"PROCEDURE", "FUNCTION", "ENDPROC", "ENDFUNC", "ENDDEFINE"})) {
        if (atAny(endings))
            return block;
        appendStatement(block);
    }
    failUnclosed(opening, *endings.begin());
}

Block Parser::loopBody(Keywords endings) {
    const Scoped inLoop(inLoop_, true);
    // Passes a copy, because block moves line_ on while it still needs the opening line for its
    // error.
    Block body = block(Line(line_), endings);
    // Takes only the keyword and stays on that line, so that parseLoop can read what follows it.
    tokens_.take();
    return body;
}

Routine Parser::routine() {
    Routine routine;
    if (tokens_.accept("(") && !tokens_.accept(")")) {
        routine.parameters = parseList(tokens_, parseDeclaredName);
        tokens_.expect(")");
    }
    if (tokens_.accept("AS"))
        tokens_.expectWord();
    // ENDPROC and ENDFUNC are optional. With one, the advance below steps past it; without one,
    // the loop stops at the next definition. Either way the caller finds the next unread
    // statement.
    while (advance() && !atAny({"PROCEDURE", "FUNCTION", "DEFINE CLASS", "ENDDEFINE"})) {
        if (accept("ENDPROC") || accept("ENDFUNC")) {
            advance();
            break;
        }
        appendStatement(routine.body);
    }
    return routine;
}

void Parser::failUnclosed(const Line& opening, const char* ending) {
    Error error(errors::syntax, QString("Sintaksna greška: nedostaje %1.").arg(ending));
    locate(error, opening);
    throw error;
}

void Parser::appendStatement(Block& block) {
    // Copied before statement() runs, since reading an IF leaves line_ at its end, and the step
    // must keep the line where it began.
    Line first = line_;
    block.append(std::move(first), statement());
}

Step Parser::statement() {
    // Names are tested before keywords, so a variable called text can be assigned to. Plain
    // commands come last, as whatever no structure or loop has claimed.
    if (beginsWithName(tokens_))
        return followedBy(Flow::Next, parseCommand(tokens_));
    for (const Structure& structure : structures) {
        if (acceptKeywords(tokens_, structure.keywords))
            return structure.parse(*this);
    }
    if (const LoopCommand* command = acceptLoopCommand(tokens_))
        return parseLoop(*this, *command);
    if (tokens_.at("LOOP") || tokens_.at("EXIT"))
        return jump(tokens_.at("LOOP") ? Flow::Loop : Flow::Exit);
    if (tokens_.accept("RETURN"))
        return parseReturn(tokens_);
    // RETRY runs as a command like the others, but then ends the routine as RETURN does.
    const Flow flow = tokens_.at("RETRY") ? Flow::Return : Flow::Next;
    return followedBy(flow, parseCommand(tokens_));
}

Step Parser::jump(Flow flow) {
    if (!inLoop_)
        tokens_.fail("naredba je izvan petlje");
    tokens_.take();
    return [flow] { return flow; };
}

bool acceptKeywords(Tokens& tokens, const char* keywords) {
    const QByteArrayList words = QByteArray(keywords).split(' ');
    if (!tokens.at(words.first().constData()))
        return false;
    // Matches on a copy, so that DO followed by a program name fails against DO CASE without
    // losing its DO.
    Tokens ahead = tokens;
    if (!std::ranges::all_of(words, [&](const QByteArray& word) { return ahead.accept(word.constData()); }))
        return false;
    tokens = ahead;
    return true;
}

bool beginsWithName(Tokens tokens) {
    const Token first = tokens.take();
    // The dot, bracket or arrow has to touch the word: with.x begins with a name, but WITH .x is
    // the keyword. An equals sign counts even after a blank.
    const bool adjoins = tokens.peek().offset == first.offset + first.text.size();
    return first.kind == Token::Kind::Word &&
           (tokens.at("=") || (adjoins && (tokens.at(".") || tokens.at("[") || tokens.at("->"))));
}

Name parseDeclaredName(Tokens& tokens) {
    Name name = tokens.expectWord();
    if (tokens.accept("AS"))
        tokens.expectWord();
    return name;
}

} // namespace kelo::script
