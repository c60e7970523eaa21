#pragma once

#include "platform/expr/object.h"

#include <QMetaMethod>

// The compiled properties and methods of an object, reached through Qt's meta-object system.

namespace kelo::reflection {

/// Invalid when the class has none of that name.
QMetaProperty findProperty(const Object& object, const Name& name);
QStringList propertyNames(const Object& object);
Value read(Object& object, const QMetaProperty& property);
void write(Object& object, const QMetaProperty& property, const Value& value);

bool hasMethod(const Object& object, const Name& name);
/// The class that declares the method as the object's class has it; null when it has none.
const QMetaObject* declaringClass(const Object& object, const Name& name);
/// Calls the method as the most derived class declares it. Surplus arguments are ignored.
Value invoke(Object& object, const Name& name, Arguments& arguments);

} // namespace kelo::reflection
