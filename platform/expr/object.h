#pragma once

#include "platform/core/name.h"
#include "platform/core/value.h"

#include <QObject>

#include <functional>

namespace kelo {

/// The base of everything that a script can create, derive from and reach into.
///
/// A class declares Q_OBJECT, its properties with Q_PROPERTY and its methods with Q_INVOKABLE; scripts
/// then find them by name in any case. Their types are bool, int, qint64, Decimal, QString, QDate, DateTime,
/// QStringList, Value, ArrayPtr, ObjectPtr, an enum, or a pointer to a class of object. An argument that
/// is left out takes its C++ default, or else its type's empty value; a `Value&` is passed by reference.
///
/// Life: `construct` (the constructor sets the defaults and adds the members), then the creator or a
/// script's class sets properties, then `initialize` (each member's `Init`, then the object's own), and at
/// last `release` (`Destroy`), which also happens when the last reference goes.
///
/// A script's class overrides methods on the object, not in the C++ table of virtual functions. So events,
/// hooks and every other method that a derived screen may override are called by name: `call("novizap")`.
class Object : public QObject, public std::enable_shared_from_this<Object> {
    Q_OBJECT
    Q_PROPERTY(QString Name READ name WRITE setName)
    Q_PROPERTY(QString Class READ className)
    Q_PROPERTY(Object* Parent READ owner)
    Q_PROPERTY(QString Tag MEMBER tag)

public:
    using Method = std::function<Value(Object& self, Arguments& arguments)>;

    Object();
    ~Object() override;

    /// Its name as a member; else the name of its class.
    QString name() const;
    void setName(const QString& name);
    QString className() const;
    /// For a script's class, which has no C++ name.
    void setClassName(const QString& name) { className_ = name; }
    Value asValue() { return shared_from_this(); }

    QString tag;

    // Life

    /// Returns false, with the object released, when its `Init` refuses.
    bool initialize(Arguments arguments = {});
    /// True from the moment the members are ready and the object's own `Init` begins.
    bool isInitialized() const { return state_ == State::Alive; }
    /// Runs `Destroy`, releases the members and disposes of the object. Scripts then see it as null.
    void release();
    bool isReleased() const { return state_ == State::Released; }

    /// A class whose creation takes arguments declares another `Init` with them; calls go by name.
    Q_INVOKABLE virtual bool Init() { return true; }
    Q_INVOKABLE virtual void Destroy() {}

    // Properties and members, by name

    /// A property or a member; error 1734 when there is none.
    Value get(const Name& name);
    void set(const Name& name, const Value& value);
    bool hasProperty(const Name& name) const;
    /// Adds a property to this one object, or sets it when it exists.
    Q_INVOKABLE void AddProperty(const QString& name, const Value& value = {});
    bool removeProperty(const Name& name);
    QStringList propertyNames() const;

    // Methods, by name

    /// Error 1925 when there is no such method. A method without a result gives true.
    Value callWith(const Name& method, Arguments& arguments);
    template <typename... Values>
    Value call(const Name& method, Values&&... values) {
        Arguments arguments{Value(std::forward<Values>(values))...};
        return callWith(method, arguments);
    }
    bool hasMethod(const Name& method) const;
    /// Whether a call of the method runs only the compiled one of `declaredBy`: this object has no override
    /// of it and its class does not declare it again. Lets a caller pass over an event that does nothing.
    bool runsOnlyCompiled(const Name& method, const QMetaObject& declaredBy) const;

    /// Adds a method to this one object, or puts it over the one that it has.
    void overrideMethod(const Name& method, Method implementation);
    /// From within an override: runs the method that it overrides, if there is one (DODEFAULT).
    static Value callInherited(Arguments& arguments);
    /// The usual override, by an owner on its member: the inherited method, then the action.
    /// `button.after("Click", [this] { call("izlaz"); });`
    void after(const Name& method, std::function<void()> action);

    // Members

    /// The object that this one is a member of; null when there is none.
    Object* owner() const { return owner_; }
    /// The nearest object of the class on the way from this one up through its owners.
    template <typename T>
    T* enclosing() {
        T* self = dynamic_cast<T*>(this);
        return self || !owner_ ? self : owner_->enclosing<T>();
    }
    /// What THISFORM means in this object's methods.
    virtual Object* enclosingForm() { return owner_ ? owner_->enclosingForm() : nullptr; }
    /// The names from the outermost owner down, joined by ".".
    QString objectPath() const;

    /// In the order in which they were added.
    const std::vector<ObjectPtr>& members() const { return members_; }
    /// Null when there is none.
    Object* member(const Name& name) const;

    /// Adds a member; it is initialised at once when this object already is. A name in use is an error.
    template <typename T>
    T& add(const QString& name);
    void addMember(const QString& name, const ObjectPtr& member, Arguments initArguments = {});
    /// Name, class, then the arguments of its `Init`.
    Q_INVOKABLE void AddObject(kelo::Arguments& arguments);
    Q_INVOKABLE void RemoveObject(const QString& name);

protected:
    /// The first step of `initialize`, before any member's `Init`; false refuses the creation.
    virtual bool prepare() { return true; }
    /// The last step of `release`.
    virtual void dispose() {}
    /// Runs before the member's `Init`.
    virtual void memberAdded(Object&) {}
    virtual void memberRemoved(Object&) {}

private:
    enum class State { Constructed, Alive, Releasing, Released };
    Value callLevel(const Name& method, int level, Arguments& arguments);
    void removeMember(Object& member);

    State state_ = State::Constructed;
    QString name_;
    Name key_;
    QString className_;
    Object* owner_ = nullptr;
    std::vector<ObjectPtr> members_;
    QHash<Name, Value> addedProperties_;
    QHash<Name, std::vector<Method>> overrides_; // the newest last
};

namespace detail {
void releaseAndDelete(Object* object) noexcept;
}

/// Objects are made by these two functions, or by name through the registry; never on the stack.
/// The result is not yet initialised.
template <std::derived_from<Object> T, typename... Parameters>
std::shared_ptr<T> construct(Parameters&&... parameters) {
    return std::shared_ptr<T>(new T(std::forward<Parameters>(parameters)...), detail::releaseAndDelete);
}

/// Constructed and initialised; empty when its `Init` refused.
template <std::derived_from<Object> T>
std::shared_ptr<T> create(Arguments arguments = {}) {
    auto object = construct<T>();
    return object->initialize(std::move(arguments)) ? object : nullptr;
}

template <typename T>
T& Object::add(const QString& name) {
    const auto member = construct<T>();
    addMember(name, member);
    if (member->isReleased())
        throw Error(errors::unknownMember, QString("Objekt %1 nije stvoren.").arg(name));
    return *member;
}

} // namespace kelo
