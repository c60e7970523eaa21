#pragma once

#include "platform/core/array.h"
#include "platform/expr/object.h"

// For the elements that hold a run of like members: controls, pages, buttons, forms.

namespace kelo {

/// The members of a class, in the order in which they were added.
template <std::derived_from<Object> T>
std::vector<T*> membersOf(const Object& owner) {
    std::vector<T*> found;
    for (const ObjectPtr& member : owner.members()) {
        if (T* typed = qobject_cast<T*>(member.get()))
            found.push_back(typed);
    }
    return found;
}

/// For the properties through which scripts walk over members: Controls, Pages, Forms.
template <typename Pointer>
ArrayPtr arrayOfObjects(const std::vector<Pointer>& objects) {
    std::vector<Value> values;
    values.reserve(objects.size());
    for (const Pointer& object : objects)
        values.push_back(object->asValue());
    return Array::of(std::move(values));
}

/// From 1; error 31 when there is none.
template <typename T>
T& memberAt(const std::vector<T*>& members, int number) {
    if (number < 1 || number > std::ssize(members))
        throw Error(errors::badSubscript, QString("Član broj %1 ne postoji.").arg(number));
    return *members[number - 1];
}

/// Releases the last members of the class, or has more added, each by its number.
template <std::derived_from<Object> T>
void setMemberCount(Object& owner, int count, const std::function<void(int number)>& add) {
    constexpr int most = 255;
    if (count < 0 || count > most)
        throw Error(errors::badArgument, QString("Broj članova mora biti od 0 do %1.").arg(most));
    const std::vector<T*> members = membersOf<T>(owner);
    for (auto last = std::ssize(members); last > count; --last)
        members[last - 1]->release();
    for (auto number = static_cast<int>(members.size()) + 1; number <= count; ++number)
        add(number);
}

} // namespace kelo
