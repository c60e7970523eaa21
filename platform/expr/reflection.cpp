/*
 * Reads, writes and calls the compiled members of an object by name, converting between `Value`
 * and the C++ types that Qt's meta-object system reports. Every lookup by name goes through the
 * `ClassIndex` of the object's C++ class, which is built at first use and kept in the session.
 * `valueAt` turns raw memory into a value and `storeAt` does the reverse; both find the C++ type
 * through `ScriptTypes`. Reads, writes and calls then pass Qt an array of raw pointers, whose
 * targets must live until the call returns.
 */
#include "platform/expr/reflection.h"

#include "platform/expr/registration.h"
#include "platform/expr/session.h"

namespace kelo::reflection {
namespace {

/// The members of one class by name, worked out once.
struct ClassIndex {
    QHash<Name, QMetaProperty> properties;
    /// A method with default arguments has a form for each count of arguments, the longest first.
    QHash<Name, std::vector<QMetaMethod>> methods;

    // Both loops start after the members of QObject itself, so scripts cannot reach `objectName`.
    // Qt numbers base classes first, so a property declared again in a derived class replaces the
    // inherited one.
    explicit ClassIndex(const QMetaObject& meta) {
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta.propertyCount(); ++i)
            properties.insert(meta.property(i).name(), meta.property(i));
        for (int i = QObject::staticMetaObject.methodCount(); i < meta.methodCount(); ++i) {
            const QMetaMethod method = meta.method(i);
            // Signals and slots are passed over; only invokable methods are indexed.
            if (method.methodType() != QMetaMethod::Method)
                continue;
            std::vector<QMetaMethod>& forms = methods[method.name().constData()];
            // Qt lists a method's full form first and then a clone for each default argument. A
            // form that is no clone thus starts a new declaration and drops the forms collected
            // before it: where a derived class declares Init(int a, int b = 0), the inherited
            // Init() goes, and the forms with 2 and 1 parameters stay.
            if (!(method.attributes() & QMetaMethod::Cloned))
                forms.clear();
            forms.push_back(method);
        }
    }
};

const ClassIndex& indexOf(const Object& object) {
    auto& indexes = session().service<std::unordered_map<const QMetaObject*, ClassIndex>>();
    // The index is built only when the class is not yet in the map. References into an
    // unordered_map survive later insertions, so callers may hold the result while other classes
    // are added.
    return indexes.try_emplace(object.metaObject(), *object.metaObject()).first->second;
}

template <typename... Types>
struct TypeList {
    /// Calls `action` with a null pointer to the C++ type that `type` stands for.
    static bool dispatch(QMetaType type, const auto& action) {
        // Stops at the first type that matches and gives false when none does. The null pointer
        // only carries the type to the action and must not be dereferenced.
        return ((type == QMetaType::fromType<Types>() && (action(static_cast<Types*>(nullptr)), true)) ||
                ...);
    }
};
using ScriptTypes =
    TypeList<QString, bool, int, Value, Decimal, qint64, QDate, DateTime, QStringList, ArrayPtr, ObjectPtr>;

bool isEnum(QMetaType type) {
    // Enums are read and written as int, so one of another size must not pass: the access would
    // run beyond it or miss part of it.
    return type.flags().testFlag(QMetaType::IsEnumeration) && type.sizeOf() == sizeof(int);
}

bool isObjectPointer(QMetaType type) {
    return type.flags().testFlag(QMetaType::PointerToQObject);
}

[[noreturn]] void failType(QMetaType type) {
    throw Error(errors::internal, QString("Tip %1 nije dostupan programskom tekstu.").arg(type.name()));
}

Value valueAt(QMetaType type, const void* data) {
    // `data` is the address of the pointer, not of the object. Pointers to any class of object are
    // handled here, so those classes need no entry in `ScriptTypes`.
    if (isObjectPointer(type))
        return toValue(qobject_cast<Object*>(*static_cast<QObject* const*>(data)));
    Value value;
    const auto read = [&]<typename T>(T*) { value = toValue(*static_cast<const T*>(data)); };
    if (!ScriptTypes::dispatch(isEnum(type) ? QMetaType::fromType<int>() : type, read))
        failType(type);
    return value;
}

/// `data` holds the type's empty value, which is what false leaves there. False for any other misfit.
bool storeAt(QMetaType type, void* data, const Value& value) {
    // False always counts as stored: given for a QDate, it leaves the empty date.
    bool stored = value.isFalse();
    if (isObjectPointer(type)) {
        // The cast gives null for an object of another class, and the return below then reports a
        // misfit. The pointer stored is raw and does not keep the object alive.
        QObject* object = value.isObject() ? type.metaObject()->cast(value.object().get()) : nullptr;
        *static_cast<QObject**>(data) = object;
        return stored || object || value.isNull();
    }
    const auto write = [&]<typename T>(T*) {
        if (std::optional<T> converted = valueAs<T>(value)) {
            *static_cast<T*>(data) = std::move(*converted);
            stored = true;
        }
    };
    if (!ScriptTypes::dispatch(isEnum(type) ? QMetaType::fromType<int>() : type, write))
        failType(type);
    return stored;
}

const QMetaMethod& formFor(const std::vector<QMetaMethod>& forms, size_t argumentCount) {
    // Searching from the short end finds the smallest form that takes all the arguments, and C++
    // fills in the remaining defaults. With forms of 3, 2 and 1 parameters, two arguments choose
    // the second, none the last, and five the longest.
    const auto shortest = std::find_if(forms.rbegin(), forms.rend(), [&](const QMetaMethod& form) {
        return static_cast<size_t>(form.parameterCount()) >= argumentCount;
    });
    return shortest == forms.rend() ? forms.front() : *shortest;
}

} // namespace

QMetaProperty findProperty(const Object& object, const Name& name) {
    return indexOf(object).properties.value(name);
}

QStringList propertyNames(const Object& object) {
    QStringList names;
    // The names come in the order of the hash, which is not that of declaration.
    for (const QMetaProperty& property : indexOf(object).properties)
        names.append(property.name());
    return names;
}

// Both go through the plain meta-call, since QMetaProperty would try conversions of its own.

Value read(Object& object, const QMetaProperty& property) {
    // Gives the meta-call initialised memory of the property's own type to write to.
    QVariant held(property.metaType());
    int status = -1;
    void* call[] = {held.data(), &held, &status};
    QMetaObject::metacall(&object, QMetaObject::ReadProperty, property.propertyIndex(), call);
    // Read through the array and not from `held`, because a meta-call may put another address
    // there.
    return valueAt(property.metaType(), call[0]);
}

void write(Object& object, const QMetaProperty& property, const Value& value) {
    const QString name = Name(property.name()).upper();
    // Tested first because a meta-call on a property without a setter would do nothing and report
    // nothing.
    if (!property.isWritable())
        throw Error(errors::readOnlyProperty, QString("Svojstvo %1 može se samo čitati.").arg(name));
    QVariant held(property.metaType());
    // The value is converted into a temporary, so a misfit throws before the object is touched.
    if (!storeAt(property.metaType(), held.data(), value))
        throw Error(errors::typeMismatch, QString("Neispravan tip podatka za svojstvo %1.").arg(name));
    int status = -1;
    int flags = 0;
    void* call[] = {held.data(), &held, &status, &flags};
    QMetaObject::metacall(&object, QMetaObject::WriteProperty, property.propertyIndex(), call);
}

bool hasMethod(const Object& object, const Name& name) {
    return indexOf(object).methods.contains(name);
}

const QMetaObject* declaringClass(const Object& object, const Name& name) {
    const auto& methods = indexOf(object).methods;
    const auto found = methods.constFind(name);
    // All forms kept for a name come from one class, so the first can speak for them.
    return found == methods.constEnd() ? nullptr : found->front().enclosingMetaObject();
}

Value invoke(Object& object, const Name& name, Arguments& arguments) {
    // The name must exist, as `hasMethod` tells: the result of the lookup is used without a test.
    const QMetaMethod method = formFor(*indexOf(object).methods.constFind(name), arguments.size());
    const size_t count = method.parameterCount();
    const bool hasResult = method.returnMetaType() != QMetaType::fromType<void>();
    if (hasResult && !method.returnMetaType().isValid())
        failType(method.returnMetaType());
    QVariant result = hasResult ? QVariant(method.returnMetaType()) : QVariant();

    // Sized in advance because `call` points into these variants; growing the vector would move
    // them and leave the pointers dangling.
    std::vector<QVariant> held(count);
    // Slot 0 is for the result, null when there is none; the parameters follow from slot 1.
    std::vector<void*> call{hasResult ? result.data() : nullptr};
    // Stands in for each argument not passed, so that even a `Value&` parameter has something to
    // refer to.
    Value leftOut;
    for (size_t i = 0; i < count; ++i) {
        const QByteArray typeName = method.parameterTypeName(static_cast<int>(i));
        Value& argument = i < arguments.size() ? arguments[i] : leftOut;
        // References are recognised by the end of the type's name, which also fits
        // `kelo::Arguments&`. Qt drops the const and the reference from a `const Value&`, so that
        // is converted below like any other type. The method receives the whole list here.
        if (typeName.endsWith("Arguments&")) {
            call.push_back(&arguments);
        } else if (typeName.endsWith("Value&")) {
            // Points at the caller's own argument, so what the method assigns is seen after the
            // call.
            call.push_back(&argument);
        } else {
            held[i] = QVariant(method.parameterMetaType(static_cast<int>(i)));
            if (!storeAt(held[i].metaType(), held[i].data(), argument))
                detail::failArgument(method.name().constData(), i);
            call.push_back(held[i].data());
        }
    }
    // The index is that of the chosen form; a clone's index makes the generated code call with
    // fewer arguments, which brings in the C++ defaults.
    QMetaObject::metacall(&object, QMetaObject::InvokeMetaMethod, method.methodIndex(), call.data());
    return hasResult ? valueAt(result.metaType(), result.constData()) : Value(true);
}

} // namespace kelo::reflection
