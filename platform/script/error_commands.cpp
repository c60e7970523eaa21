/*
 * Raises errors with ERROR and THROW and handles them with TRY and ON ERROR. The state shared
 * between them is `Trapping`, kept in the session: a running CATCH leaves its error there for a
 * bare THROW, and a running ON ERROR command leaves a place where RETRY puts its answer. Both are
 * pointers to objects on the stack, valid while that handler runs, and `Scoped` limits them to
 * that time.
 */
#include "platform/core/format.h"
#include "platform/core/scoped.h"
#include "platform/expr/session.h"
#include "platform/script/exception.h"
#include "platform/script/parser.h"
#include "platform/script/script.h"

// Raising, catching and handling errors.

namespace kelo::script {
namespace {

struct Trapping {
    ErrorHandler programHandler;      // the one that ON ERROR replaced
    const Error* caught = nullptr;    // while a CATCH runs
    Recovering* recovering = nullptr; // while an ON ERROR command runs
};

Trapping& trapping() {
    return session().service<Trapping>();
}

struct Catch {
    Expression target;
    Branch branch;
};

struct Try {
    Block body;
    std::vector<Catch> catches;
    Block cleanUp;

    Flow operator()() const {
        Flow flow = Flow::Next;
        try {
            // An error in the body goes to the CATCH list. What `handle` throws, be it the same
            // error unmatched or a new one from a CATCH body, comes out below, after the clean-up.
            if (const std::optional<Error> error = attempt([&] { flow = body.run(); }))
                flow = handle(*error);
        } catch (const Error&) {
            cleanUp.run();
            throw;
        }
        // Stands outside the try, so an error in FINALLY does not run it a second time. A flow of
        // its own wins: RETURN in FINALLY overrides EXIT from the body.
        const Flow afterCleanUp = cleanUp.run();
        return afterCleanUp == Flow::Next ? flow : afterCleanUp;
    }

    Flow handle(const Error& error) const {
        const Scoped caught(trapping().caught, &error);
        for (const Catch& candidate : catches) {
            // The target is assigned before WHEN is tested, so the condition can examine the
            // exception. A CATCH that then declines has still changed its target.
            if (!candidate.target.isNull())
                candidate.target.assign(Exception::of(error));
            if (candidate.branch.isTaken())
                return candidate.branch.body.run();
        }
        throw error;
    }
};

Error userError(const Value& reason) {
    // `ERROR 12` gives number 12 with the text "Greška broj 12."; any other value becomes the
    // message of a user-defined error.
    if (reason.isNumber())
        return {reason.toInt(), QString("Greška broj %1.").arg(reason.toInt())};
    return {errors::userDefined, displayText(reason, settings())};
}

Action parseError(Tokens& tokens) {
    const Expression reason = Expression::parse(tokens);
    const Expression message = tokens.accept(",") ? Expression::parse(tokens) : Expression();
    return [=] {
        Error error = userError(reason.evaluate());
        // The second operand replaces just the message; the number from the first stays.
        if (!message.isNull())
            error.message = message.evaluate().text();
        throw error;
    };
}

Action parseThrow(Tokens& tokens) {
    if (tokens.atEnd()) {
        return [] {
            // Looked up when the statement runs, so a bare THROW also works in a procedure called
            // from a CATCH. It throws a copy, as the original goes away with its TRY.
            const Error* caught = trapping().caught;
            throw caught ? *caught : Error(errors::syntax, "THROW bez razloga smije stajati samo u CATCH.");
        };
    }
    return [reason = Expression::parse(tokens)] {
        const Value value = reason.evaluate();
        const Exception* exception = valueAs<Exception*>(value).value_or(nullptr);
        // A caught exception thrown again turns back into its error; other values are treated as
        // by ERROR.
        throw exception ? exception->toError() : userError(value);
    };
}

Recovery recover(const Action& command, int attempt) {
    Recovering recovering{.attempt = attempt};
    const Scoped current(trapping().recovering, &recovering);
    command();
    return recovering.answer;
}

Action parseOnError(Tokens& tokens) {
    return [command = tokens.atEnd() ? Action() : parseCommand(tokens)] {
        ErrorHandler& installed = session().errors.handler;
        // Saves the handler only if it is not a script's. After `ON ERROR a` and `ON ERROR b`, a
        // plain `ON ERROR` thus brings back the program's handler, not a.
        if (!installed.ofScript)
            trapping().programHandler = installed;
        const auto handle = [command](const Error&, int attempt) { return recover(command, attempt); };
        installed = command ? ErrorHandler{handle, true} : trapping().programHandler;
    };
}

Action parseRetry(Tokens&) {
    return [] {
        if (!recovering())
            throw Error(errors::syntax, "RETRY smije stajati samo u obradi greške (ON ERROR).");
        // Only records the answer, which `recover` returns once the command has finished.
        recovering()->answer = Recovery::Retry;
    };
}

/// Raises a run-time error with a number or a message.
KELO_COMMAND("ERROR", parseError);
/// Raises a value, or passes on the error being handled, to the nearest CATCH.
KELO_COMMAND("THROW", parseThrow);
/// Sets the command that handles run-time errors, or clears it.
KELO_COMMAND("ON ERROR", parseOnError);
/// Leaves an error handler and runs the failed statement again.
KELO_COMMAND("RETRY", parseRetry);

} // namespace

Step parseTry(Parser& parser) {
    const Line opening = parser.line();
    Tokens& tokens = parser.tokens();
    const auto nextBlock = [&] { return parser.block(opening, {"ENDTRY", "CATCH", "FINALLY"}); };
    Try statement{.body = nextBlock()};
    while (parser.accept("CATCH")) {
        // Braces evaluate left to right, which matches the source: TO, then WHEN, then the block.
        // The line is taken before the block moves the parser on.
        statement.catches.push_back(
            {tokens.accept("TO") ? Expression::parseTarget(tokens) : Expression(),
             {parser.line(), tokens.accept("WHEN") ? Expression::parse(tokens) : Expression(), nextBlock()}});
    }
    if (parser.accept("FINALLY"))
        statement.cleanUp = parser.block(opening, {"ENDTRY"});
    tokens.take();
    return statement;
}

} // namespace kelo::script

// Null unless an ON ERROR command is running; the pointer must not be kept beyond it.
kelo::Recovering* kelo::recovering() {
    return script::trapping().recovering;
}
