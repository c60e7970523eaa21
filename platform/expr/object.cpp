/*
 * Gives script objects their life cycle, properties, methods and members. An object goes from
 * Constructed through Alive and Releasing to Released, and members are initialised before their
 * owner's Init and released after its Destroy. Names are resolved through reflection for compiled
 * parts and through two maps for what scripts add. A method call enters callLevel, which pushes a
 * Frame recording the next lower level, and callInherited reads that frame to go on down the
 * chain. Owners hold members by shared pointer, while members point back with a plain one.
 */
#include "platform/expr/object.h"

#include "platform/expr/reflection.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"

namespace kelo {

/// The base of everything that a script can create, derive from and reach into.
KELO_CLASS_AS("Custom", Object);
/// An object with nothing of its own, to which a script adds properties.
KELO_CLASS_AS("Empty", Object);

Object::Object() = default;

Object::~Object() {
    // A member may outlive its owner through other shared pointers, so its plain back pointer must
    // not be left dangling.
    for (const ObjectPtr& member : members_)
        member->owner_ = nullptr;
}

QString Object::name() const {
    return name_.isEmpty() ? className() : name_;
}

void Object::setName(const QString& name) {
    // The two change together: member() searches by key_, while name() returns name_.
    name_ = name;
    key_ = name;
}

QString Object::className() const {
    return className_.isEmpty() ? QString(metaObject()->className()).section("::", -1) : className_;
}

QString Object::objectPath() const {
    return owner_ ? owner_->objectPath() + u'.' + name() : name();
}

// Life

bool Object::initialize(Arguments arguments) {
    // Init may drop the last other reference to the object.
    const ObjectPtr keepAlive = shared_from_this();
    const Session::Nesting nesting;
    bool accepted = prepare();
    // One member's Init may add or remove others, so the list is searched anew each time.
    while (accepted && state_ == State::Constructed) {
        // Each pass ends with the member Alive, or released and so out of the list; the loop also
        // stops when this object is released meanwhile.
        const auto waiting = std::find_if(members_.begin(), members_.end(), [](const ObjectPtr& member) {
            return member->state_ == State::Constructed;
        });
        if (waiting == members_.end())
            state_ = State::Alive;
        else
            (*waiting)->initialize();
    }
    // Alive is set before Init runs, so a release() from inside Init calls Destroy, whereas an
    // Init that returns false does not.
    accepted = accepted && state_ == State::Alive && !callWith("Init", arguments).isFalse();
    if (!accepted) {
        if (state_ == State::Alive)
            state_ = State::Constructed; // what was never created gets no Destroy
        release();
    }
    return !isReleased();
}

void Object::release() {
    if (state_ == State::Releasing || state_ == State::Released)
        return;
    const ObjectPtr keepAlive = shared_from_this();
    // The release goes through whatever fails on the way, and the first failure is thrown at its end.
    std::exception_ptr failure;
    const auto step = [&](const auto& action) {
        try {
            action();
        } catch (...) {
            failure = failure ? failure : std::current_exception();
        }
    };
    // The state changes before Destroy runs, so a release() called from Destroy returns at once.
    if (std::exchange(state_, State::Releasing) == State::Alive)
        step([&] { call("Destroy"); });
    // Last added goes first. The copy keeps the loop valid if a Destroy changes the list.
    for (const ObjectPtr& member : std::vector(members_.rbegin(), members_.rend()))
        step([&] { member->release(); });
    step([&] { dispose(); });
    state_ = State::Released;
    // An owner that is itself releasing keeps its list unchanged; its destructor clears the back
    // pointers.
    if (owner_ && owner_->state_ != State::Releasing)
        step([&] { owner_->removeMember(*this); });
    // These may hold the object itself.
    std::exchange(addedProperties_, {});
    // The exchange empties the map before the old contents are destroyed, so code run by their
    // destruction finds it already empty.
    std::exchange(overrides_, {});
    if (failure)
        std::rethrow_exception(failure);
}

void detail::releaseAndDelete(Object* object) noexcept {
    // Destroy needs THIS, so the object gets a new owner for the while.
    const ObjectPtr revived(object);
    if (Session::exists() && !revived->isReleased())
        guardEvent([&] { revived->release(); });
}

// Properties

Value Object::get(const Name& name) {
    // A compiled property hides an added one, and both hide a member of the same name.
    if (const QMetaProperty property = reflection::findProperty(*this, name); property.isValid())
        return reflection::read(*this, property);
    if (const auto added = addedProperties_.constFind(name); added != addedProperties_.constEnd())
        return *added;
    if (Object* found = member(name))
        return found->asValue();
    throw Error(errors::unknownProperty,
                QString("Objekt %1 nema svojstvo %2.").arg(this->name(), name.upper()));
}

// An added property gets its new value before the old one is destroyed, as that may run a Destroy
// which reads it. For other names get() either throws or finds a member, which cannot be replaced.
void Object::set(const Name& name, const Value& value) {
    if (const QMetaProperty property = reflection::findProperty(*this, name); property.isValid())
        reflection::write(*this, property, value);
    else if (const auto added = addedProperties_.find(name); added != addedProperties_.end())
        std::exchange(*added, value);
    else if (get(name).isObject())
        throw Error(errors::readOnlyProperty, QString("Član %1 ne može se zamijeniti.").arg(name.upper()));
}

bool Object::hasProperty(const Name& name) const {
    return addedProperties_.contains(name) || reflection::findProperty(*this, name).isValid();
}

void Object::AddProperty(const QString& name, const Value& value) {
    // The name of a member ends in the error that set() throws.
    if (hasProperty(name) || member(name))
        set(name, value);
    else
        addedProperties_.insert(name, value);
}

bool Object::removeProperty(const Name& name) {
    const bool found = addedProperties_.contains(name);
    addedProperties_.take(name);
    return found;
}

QStringList Object::propertyNames() const {
    QStringList names = reflection::propertyNames(*this);
    for (auto added = addedProperties_.keyBegin(); added != addedProperties_.keyEnd(); ++added)
        names.append(added->key());
    names.sort(Qt::CaseInsensitive);
    return names;
}

// Methods

bool Object::hasMethod(const Name& method) const {
    return overrides_.contains(method) || reflection::hasMethod(*this, method);
}

bool Object::runsOnlyCompiled(const Name& method, const QMetaObject& declaredBy) const {
    return !overrides_.contains(method) && reflection::declaringClass(*this, method) == &declaredBy;
}

Value Object::callWith(const Name& method, Arguments& arguments) {
    if (!hasMethod(method))
        throw Error(errors::unknownMember, QString("Objekt %1 nema metodu %2.").arg(name(), method.upper()));
    // The largest int stands for the newest override; callLevel cuts it to the length of the
    // chain.
    return callLevel(method, std::numeric_limits<int>::max(), arguments);
}

/// Level 0 is the compiled method, and level n the n-th override of it.
Value Object::callLevel(const Name& method, int level, Arguments& arguments) {
    const auto chain = overrides_.constFind(method);
    // With two overrides, a call starts at level 2 and runs chain[1] with inherited_ 1. From there
    // callInherited runs chain[0] with inherited_ 0, then the compiled method with -1, below which
    // it just returns true.
    level = chain == overrides_.constEnd() ? 0 : std::min(level, static_cast<int>(chain->size()));
    Frame frame(shared_from_this(), method);
    frame.inherited_ = level - 1;
    try {
        if (level > 0)
            return Method((*chain)[level - 1])(*this, arguments); // a copy: it may release the object
        // A method that exists only as overrides has nothing at level 0, so the inherited call
        // yields true.
        return reflection::hasMethod(*this, method) ? reflection::invoke(*this, method, arguments) : true;
    } catch (Error& error) {
        // The innermost routine marks the error; outer levels leave the mark as it is.
        if (error.routine.isEmpty())
            error.routine = frame.routine();
        throw;
    }
}

void Object::overrideMethod(const Name& method, Method implementation) {
    // The newest override stands last and runs first, so those of a base class must be added
    // before those of a derived one.
    overrides_[method].push_back(std::move(implementation));
}

Value Object::callInherited(Arguments& arguments) {
    const Frame* frame = variables().frame();
    if (!frame || frame->method_.isEmpty() || frame->inherited_ < 0)
        return true;
    return frame->self_->callLevel(frame->method_, frame->inherited_, arguments);
}

void Object::after(const Name& method, std::function<void()> action) {
    // The action is itself an override: it is skipped when the inherited method throws, or when a
    // later override does not call the inherited one.
    overrideMethod(method, [action = std::move(action)](Object& self, Arguments& arguments) {
        // The action belongs to an owner, which must outlive it even when the method releases them both.
        std::vector<ObjectPtr> owners;
        for (Object* owner = self.owner(); owner; owner = owner->owner())
            owners.push_back(owner->shared_from_this());
        Value result = callInherited(arguments);
        action();
        return result;
    });
}

// Members

Object* Object::member(const Name& name) const {
    const auto found = std::find_if(members_.begin(), members_.end(),
                                    [&](const ObjectPtr& member) { return member->key_ == name; });
    return found == members_.end() ? nullptr : found->get();
}

void Object::addMember(const QString& name, const ObjectPtr& member, Arguments initArguments) {
    if (this->member(name))
        throw Error(errors::badArgument, QString("Objekt %1 već ima člana %2.").arg(this->name(), name));
    member->setName(name);
    member->owner_ = this;
    members_.push_back(member);
    memberAdded(*member);
    // Before the owner is initialised, a member waits for the owner's initialize(). One with
    // arguments cannot wait, since that loop passes none. A member whose Init refuses has left the
    // list again when this returns.
    if (member->state_ == State::Constructed && (isInitialized() || !initArguments.empty()))
        member->initialize(std::move(initArguments));
}

void Object::AddObject(Arguments& arguments) {
    if (arguments.size() < 2)
        detail::failArgumentCount("AddObject");
    addMember(arguments[0].text(), constructObject(arguments[1].text()),
              {arguments.begin() + 2, arguments.end()});
}

void Object::RemoveObject(const QString& name) {
    Object* found = member(name);
    if (!found)
        throw Error(errors::unknownMember, QString("Objekt %1 nema člana %2.").arg(this->name(), name));
    // release() takes the member out of the list through removeMember.
    found->release();
}

void Object::removeMember(Object& member) {
    // This may drop the last reference held by the list, so the caller must keep the member alive,
    // as release() does.
    std::erase_if(members_, [&](const ObjectPtr& held) { return held.get() == &member; });
    memberRemoved(member);
    member.owner_ = nullptr;
}

} // namespace kelo
