/*
 * Free functions over the key state that the desktop holds: the type-ahead buffer, the code of the
 * last key and the list of hot keys. Waiting, playing the buffer and collecting pending keys are
 * left to the desktop's router.
 */
#include "platform/ui/keyboard.h"

#include "platform/expr/error_handling.h"
#include "platform/ui/desktop.h"
#include "platform/ui/input_router.h"

namespace kelo {

using ui::desktop;

int lastKey() {
    return desktop().lastKey;
}

void typeAhead(Key key) {
    desktop().typedAhead.push_back(key);
    desktop().router().playTypeAhead();
}

void clearTypeAhead() {
    desktop().router().collectPendingKeys();
    desktop().typedAhead.clear();
}

std::optional<Key> readKey() {
    std::deque<Key>& buffer = desktop().typedAhead;
    if (buffer.empty())
        desktop().router().collectPendingKeys();
    while (!buffer.empty()) {
        const Key key = buffer.front();
        buffer.pop_front();
        desktop().lastKey = key.code;
        if (!desktop().router().runHotKey(key))
            return key;
        throwDeferred();
    }
    return std::nullopt;
}

std::optional<Key> waitForKey(std::optional<std::chrono::milliseconds> limit) {
    return desktop().router().waitForKey(limit);
}

void setHotKey(Key key, std::function<void()> action) {
    // Dropping the old binding first keeps at most one entry for a key, and is all that happens
    // when the action is empty.
    std::erase_if(desktop().hotKeys, [&](const ui::HotKey& bound) { return bound.key == key; });
    if (action)
        desktop().hotKeys.push_back({key, std::move(action)});
}

void clearHotKeys() {
    desktop().hotKeys.clear();
}

} // namespace kelo
