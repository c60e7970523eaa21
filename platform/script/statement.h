#pragma once

#include "platform/expr/expression.h"
#include "platform/script/lines.h"

// A program as it is kept once it has been read, and the running of it.

namespace kelo::script {

/// Where the program goes after a statement.
enum class Flow { Next, Loop, Exit, Return };

using Step = std::function<Flow()>;

/// Gives an error that has no line yet this one, in the running routine.
void locate(Error& error, const Line& line);

/// Runs something that stands on `line`.
template <typename Work>
auto runAt(const Line& line, const Work& work) {
    try {
        return work();
    } catch (Error& error) {
        locate(error, line);
        throw;
    }
}

class Block {
public:
    void append(Line line, Step step) { statements_.push_back({std::move(line), std::move(step)}); }
    /// Each statement is a guarded step. Stops at the first one that answers anything but `Next`.
    Flow run() const;

private:
    struct Statement {
        Line line;
        Step step;
    };
    std::vector<Statement> statements_;
};

/// A condition that has a line of its own, and what it guards. A branch without a condition is always taken.
struct Branch {
    Line line;
    Expression condition;
    Block body;

    bool isTaken() const;
};

/// One call of a script, procedure or method, while it runs.
class Activation {
public:
    explicit Activation(Arguments& arguments);
    ~Activation();
    Activation(const Activation&) = delete;
    Activation& operator=(const Activation&) = delete;

    /// The innermost one; null when no program text is running.
    static Activation* current();

    enum class Scope { Local, Private };
    void bindParameters(const std::vector<Name>& names, Scope scope);
    /// Runs the body, then hands the parameters back to the caller's arguments.
    Value run(const Block& body);

    int argumentCount() const { return static_cast<int>(arguments_.size()); }
    Value result = true;

private:
    Arguments& arguments_;
    std::vector<Name> parameters_;
    Activation* caller_;
};

/// A procedure or method. It runs in the frame that its caller has made for it.
struct Routine {
    std::vector<Name> parameters;
    Block body;

    Value run(Arguments& arguments) const;
};

} // namespace kelo::script
