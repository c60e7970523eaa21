/*
 * Resolves variable names and ties the life of locals and privates to C++ scopes. A `Frame`
 * becomes the running routine when constructed and hands back to its caller when destroyed;
 * privates share one list, where each slot records the owner that ends it. A slot can exist
 * without a value, and then it still hides outer variables of its name. Frames and `Private`
 * objects work on the current session's variables, so they must nest within it.
 */
#include "platform/expr/variables.h"

#include "platform/expr/object.h"
#include "platform/expr/session.h"

namespace kelo {

// A value that goes may be the last reference to an object, whose Destroy then runs and uses variables.
// So every function here takes a value out of its list first, and lets it go afterwards.

Variables::Slot* Variables::findSlot(const Name& name) {
    // A caller's locals are not searched, but its privates are, the newest first.
    if (frame_) {
        for (Slot& slot : frame_->locals_) {
            if (slot.name == name)
                return &slot;
        }
    }
    for (Slot& slot : privates_) {
        if (slot.name == name)
            return &slot;
    }
    return nullptr;
}

Value* Variables::find(const Name& name) {
    if (Slot* slot = findSlot(name))
        return slot->value ? &*slot->value : nullptr;
    if (const auto found = publics_.constFind(name); found != publics_.constEnd())
        return found->get();
    // A system variable, such as _SCREEN, is made on first use by the built-in function of its name.
    const Procedure* make = name.key().startsWith(u'_') ? findBuiltIn(name) : nullptr;
    if (!make)
        return nullptr;
    Arguments none;
    // Made before the public is declared, so a built-in that throws leaves no half-made variable
    // behind.
    Value value = (*make)(none);
    return &(declarePublic(name) = std::move(value));
}

Value Variables::get(const Name& name) {
    if (const Value* value = find(name))
        return *value;
    throw Error(errors::unknownVariable, QString("Varijabla %1 ne postoji.").arg(name.upper()));
}

// In order: change the visible value, fill a slot that was declared or released, make a private of
// the running routine, or outside any routine make a public. The swap leaves the old value in the
// parameter, which dies once the new one is in place.
void Variables::assign(const Name& name, Value value) {
    if (Value* visible = find(name))
        std::swap(*visible, value);
    else if (Slot* declared = findSlot(name))
        declared->value = std::move(value);
    else if (frame_)
        privates_.push_front({name, std::move(value), frame_});
    else
        declarePublic(name) = std::move(value);
}

Value& Variables::declarePublic(const Name& name) {
    // The hash may move its entries as it grows; the shared pointer keeps the returned reference
    // valid.
    std::shared_ptr<Value>& variable = publics_[name];
    if (!variable)
        variable = std::make_shared<Value>();
    return *variable;
}

Value& Variables::declareLocal(const Name& name) {
    if (!frame_)
        return declarePublic(name);
    Slot* slot = findSlot(name);
    // Locals are owned by the address of the list, privates by the frame itself, which tells them
    // apart here. Declaring a local again keeps its value.
    if (!slot || slot->owner != &frame_->locals_)
        slot = &frame_->locals_.emplace_front(Slot{name, std::nullopt, &frame_->locals_});
    return slot->value ? *slot->value : slot->value.emplace();
}

void Variables::declarePrivate(const Name& name) {
    const Slot* slot = findSlot(name);
    if (frame_ && (!slot || slot->owner != frame_))
        privates_.push_front({name, std::nullopt, frame_});
}

void Variables::release(const Name& name) {
    // The emptied slot stays and goes on hiding outer variables until its owner ends.
    if (Slot* slot = findSlot(name))
        std::exchange(slot->value, std::nullopt);
    else
        publics_.take(name);
}

void Variables::releasePublics() {
    // A Destroy may make new publics, so this repeats until none are left.
    while (!publics_.isEmpty())
        std::exchange(publics_, {});
}

void Variables::endSlotsOf(const void* owner) {
    std::list<Slot> ended;
    for (auto slot = privates_.begin(); slot != privates_.end();) {
        // Fetched before the splice, after which `slot` belongs to the other list. The values die
        // with `ended`, when the walk is over.
        const auto next = std::next(slot);
        if (slot->owner == owner)
            ended.splice(ended.end(), privates_, slot);
        slot = next;
    }
}

Frame::Frame(QString routine, ObjectPtr self)
    : routine_(std::move(routine)), self_(std::move(self)), caller_(variables().frame_),
      depth_(caller_ ? caller_->depth_ + 1 : 1) {
    enter();
}

Frame::Frame(ObjectPtr self, Name method)
    : self_(std::move(self)), caller_(variables().frame_), depth_(caller_ ? caller_->depth_ + 1 : 1),
      method_(std::move(method)) {
    enter();
}

void Frame::enter() {
    constexpr int deepest = 128;
    // Call 128 still runs and call 129 throws. The check must precede the assignment: a
    // constructor that throws gets no destructor call to restore `frame_`.
    if (depth_ > deepest)
        throw Error(errors::nestingTooDeep, QString("Previše ugniježđenih poziva (%1).").arg(routine()));
    variables().frame_ = this;
}

const QString& Frame::routine() const {
    // Put together on the first request and then cached.
    if (routine_.isEmpty() && self_ && !method_.isEmpty())
        routine_ = self_->name().toUpper() + u'.' + method_.upper();
    return routine_;
}

Frame::~Frame() {
    // The caller is restored first, so a Destroy set off by the ending variables no longer sees
    // this frame; the locals go after this body, as members.
    variables().frame_ = caller_;
    variables().endSlotsOf(this);
}

// The list never moves its elements, so the pointer lasts as long as this object.
Private::Private(const Name& name, Value value)
    : slot_(&variables().privates_.emplace_front(Variables::Slot{name, std::move(value), this})) {}

Private::~Private() {
    variables().endSlotsOf(this);
}

Value& Private::value() {
    // A called routine may have released the variable; it then starts again with an empty value.
    return slot_->value ? *slot_->value : slot_->value.emplace();
}

} // namespace kelo
