/*
 * Runs parsed blocks and keeps the session's chain of activations. Block::run takes statements in
 * order and hands any Flow but Next outward at once. Routine::run constructs an Activation, binds
 * the parameters and runs the body; the destructor makes the caller's activation innermost again,
 * also when an error is thrown.
 */
#include "platform/script/statement.h"

#include "platform/expr/session.h"

namespace kelo::script {
namespace {

struct CallStack {
    Activation* innermost = nullptr;
};

Activation*& innermost() {
    return session().service<CallStack>().innermost;
}

} // namespace

void locate(Error& error, const Line& line) {
    // As an error passes outward through nested runAt calls, the innermost line is recorded first
    // and must stay.
    if (error.line != 0)
        return;
    error.line = line.number;
    error.sourceText = line.text;
    if (error.routine.isEmpty() && variables().frame())
        error.routine = variables().frame()->routine();
}

Flow Block::run() const {
    const Session::Nesting nesting;
    for (const Statement& statement : statements_) {
        // Stays Next if the step throws, so when guarded absorbs the error the block goes on.
        Flow flow = Flow::Next;
        guarded([&] { flow = runAt(statement.line, statement.step); });
        if (flow != Flow::Next)
            return flow;
    }
    return Flow::Next;
}

bool Branch::isTaken() const {
    return condition.isNull() || runAt(line, [this] { return condition.holds(); });
}

Activation::Activation(Arguments& arguments)
    : arguments_(arguments), caller_(std::exchange(innermost(), this)) {}

Activation::~Activation() {
    innermost() = caller_;
}

Activation* Activation::current() {
    return innermost();
}

void Activation::bindParameters(const std::vector<Name>& names, Scope scope) {
    parameters_ = names;
    for (size_t i = 0; i < names.size(); ++i) {
        if (scope == Scope::Local)
            variables().declareLocal(names[i]);
        else
            variables().declarePrivate(names[i]);
        variables().assign(names[i], i < arguments_.size() ? arguments_[i] : Value());
    }
}

Value Activation::run(const Block& body) {
    body.run();
    // With three parameters and one argument, just the first is copied back. A parameter released
    // meanwhile leaves its argument as it was.
    for (size_t i = 0; i < std::min(parameters_.size(), arguments_.size()); ++i) {
        if (const Value* parameter = variables().find(parameters_[i]))
            arguments_[i] = *parameter;
    }
    return result;
}

Value Routine::run(Arguments& arguments) const {
    Activation activation(arguments);
    activation.bindParameters(parameters, Activation::Scope::Local);
    return activation.run(body);
}

} // namespace kelo::script
