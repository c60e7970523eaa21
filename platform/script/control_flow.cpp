/*
 * Turns IF, CASE and WITH into steps, and the loop headers into actions that drive a body handed
 * to them. Expressions and blocks are read once, while conditions and bounds are evaluated when
 * the closures run. IF and CASE both become a list of branches for `firstTaken`. The flow that a
 * block ends with is passed on, so EXIT or RETURN inside a choice reaches whatever surrounds it.
 */
#include "platform/core/array.h"
#include "platform/core/scoped.h"
#include "platform/expr/session.h"
#include "platform/script/parser.h"

// Choices, loops and WITH.

namespace kelo::script {
namespace {

Step firstTaken(std::vector<Branch> branches) {
    return [branches = std::move(branches)] {
        // Tests stop at the first branch taken, so later conditions are not evaluated. That is why
        // ELSE and OTHERWISE, which have none, are added last.
        const auto taken = std::ranges::find_if(branches, &Branch::isTaken);
        return taken == branches.end() ? Flow::Next : taken->body.run();
    };
}

LoopAction parseWhile(Tokens& tokens) {
    return [condition = Expression::parse(tokens)](const LoopBody& body) {
        // The order matters: once the body asks to end, the condition is not evaluated again.
        while (condition.holds() && body()) {
        }
    };
}

LoopAction parseFor(Tokens& tokens) {
    const Name counter = tokens.expectWord();
    tokens.expect("=");
    const Expression first = Expression::parse(tokens);
    tokens.expect("TO");
    const Expression last = Expression::parse(tokens);
    const Expression stride = tokens.accept("STEP") ? Expression::parse(tokens) : Expression("1");
    return [=](const LoopBody& body) {
        // Start, limit and step are evaluated once, so the body cannot move the limit by changing
        // a variable used in it.
        Decimal position = first.evaluate().number();
        const Decimal limit = last.evaluate().number();
        const Decimal step = stride.evaluate().number();
        if (step.isZero())
            throw Error(errors::badArgument, "Korak petlje ne smije biti 0.");
        variables().assign(counter, position);
        while ((step.sign() > 0 ? position <= limit : position >= limit) && body()) {
            // The counter is read back, so an assignment to it in the body counts. `FOR i = 1 TO
            // 10 STEP 4` runs with 1, 5 and 9 and leaves i at 13; after EXIT the counter is not
            // stepped.
            position = variables().get(counter).number() + step;
            variables().assign(counter, position);
        }
    };
}

LoopAction parseForEach(Tokens& tokens) {
    const Name item = parseDeclaredName(tokens);
    tokens.expect("IN");
    return [item, source = Expression::parse(tokens)](const LoopBody& body) {
        // The source is evaluated once, and the pointer keeps the array alive even if the body
        // assigns something else to its variable.
        const ArrayPtr array = source.evaluate().array();
        // By position, since the body may resize the array.
        for (int position = 1; position <= array->size(); ++position) {
            variables().assign(item, array->at(position));
            if (!body())
                return;
        }
    };
}

/// Repeats its statements while a condition holds.
KELO_LOOP_COMMAND("DO WHILE", "ENDDO", parseWhile);
/// Repeats its statements for a counter from one value to another, by a step.
KELO_LOOP_COMMAND("FOR", "ENDFOR", parseFor);
/// Repeats its statements for each element of an array or member of a collection.
KELO_LOOP_COMMAND("FOR EACH", "ENDFOR", parseForEach);

} // namespace

Step parseIf(Parser& parser) {
    const Line opening = parser.line();
    const Expression condition = Expression::parse(parser.tokens());
    parser.tokens().accept("THEN");
    std::vector<Branch> branches;
    branches.push_back({opening, condition, parser.block(opening, {"ENDIF", "ELSE"})});
    if (parser.accept("ELSE"))
        branches.push_back({.body = parser.block(opening, {"ENDIF"})});
    // The block stops on one of its listed words without taking it, and ELSE has been dealt with,
    // so this is ENDIF.
    parser.tokens().take();
    return firstTaken(std::move(branches));
}

Step parseCase(Parser& parser) {
    const Line opening = parser.line();
    if (!parser.advance())
        Parser::failUnclosed(opening, "ENDCASE");
    std::vector<Branch> branches;
    while (parser.accept("CASE")) {
        branches.push_back({parser.line(), Expression::parse(parser.tokens()),
                            parser.block(opening, {"ENDCASE", "CASE", "OTHERWISE"})});
    }
    if (parser.accept("OTHERWISE"))
        branches.push_back({.body = parser.block(opening, {"ENDCASE"})});
    // Checked, unlike the end of IF, because a statement other than CASE right after the opening
    // also arrives here.
    parser.tokens().expect("ENDCASE");
    return firstTaken(std::move(branches));
}

Step parseWith(Parser& parser) {
    const Expression subject = Expression::parse(parser.tokens());
    Block body = parser.block(Line(parser.line()), {"ENDWITH"});
    parser.tokens().take();
    return [subject, body = std::move(body)] {
        // Evaluated before the new subject is declared, so the subject of a nested WITH can still
        // refer to the outer one.
        const Value object = subject.evaluate().object();
        const Scoped current(variables().declareLocal(withSubject), object);
        return body.run();
    };
}

} // namespace kelo::script
