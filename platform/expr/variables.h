#pragma once

#include "platform/core/name.h"
#include "platform/core/value.h"

#include <list>

namespace kelo {

class Frame;

/// The variables of a session. A name means a local of the running routine, else the newest private of any
/// routine on the call stack, else a public.
class Variables {
public:
    /// Null when no such variable is visible. The pointer holds until the variable goes.
    Value* find(const Name& name);
    bool exists(const Name& name) { return find(name) != nullptr; }
    /// Error 12 when there is none.
    Value get(const Name& name);
    /// Changes the visible variable; without one it makes a private of the running routine.
    void assign(const Name& name, Value value);

    /// Makes the public (false) unless it exists, and returns it.
    Value& declarePublic(const Name& name);
    Value& declareLocal(const Name& name);
    /// Hides outer variables of that name from the running routine; the first assignment makes its own.
    void declarePrivate(const Name& name);
    void release(const Name& name);
    void releasePublics();

    /// The running routine; null outside any.
    Frame* frame() const { return frame_; }

private:
    friend class Frame;
    friend class Private;
    struct Slot {
        Name name;
        std::optional<Value> value;
        const void* owner; // the Frame or Private that ends it
    };
    Slot* findSlot(const Name& name);
    void endSlotsOf(const void* owner);

    Frame* frame_ = nullptr;
    std::list<Slot> privates_; // newest first
    QHash<Name, std::shared_ptr<Value>> publics_;
};

/// One running routine or method: it owns its locals and the privates that it makes.
class [[nodiscard]] Frame {
public:
    /// Error 1202 when calls nest too deeply.
    explicit Frame(QString routine, ObjectPtr self = {});
    /// A method's frame, whose routine is named only when asked: most calls never are.
    Frame(ObjectPtr self, Name method);
    ~Frame();
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    const QString& routine() const;
    /// What THIS means; empty outside a method.
    const ObjectPtr& self() const { return self_; }
    Frame* caller() const { return caller_; }

private:
    friend class Variables;
    friend class Object;

    void enter();

    mutable QString routine_;
    ObjectPtr self_;
    Frame* caller_;
    int depth_;
    std::list<Variables::Slot> locals_;
    Name method_;       // the running method of `self_`
    int inherited_ = 0; // how many overrides of it lie below the running one
};

/// A private variable for the length of a C++ scope: every routine called meanwhile, and every `?name` in
/// SQL, sees it. `Private warehouse("pcSklad", code);`
class [[nodiscard]] Private {
public:
    Private(const Name& name, Value value);
    ~Private();
    Private(const Private&) = delete;
    Private& operator=(const Private&) = delete;

    Value& value();

private:
    Variables::Slot* slot_;
};

} // namespace kelo
