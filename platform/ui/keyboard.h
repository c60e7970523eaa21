#pragma once

#include "platform/ui/keys.h"

#include <chrono>
#include <functional>

namespace kelo {

/// The code of the key that was read last, by a form, a wait message or `readKey`. Clicks leave it as it
/// is, but for a click on a cancel button, which counts as Esc.
int lastKey();

/// Adds a key to the type-ahead buffer, which is read before the real keyboard.
void typeAhead(Key key);
/// Empties the buffer and drops what the user has typed while the program was busy.
void clearTypeAhead();
/// Takes the next key, if there is one, without waiting. Hot keys act and are not returned.
std::optional<Key> readKey();
/// Lets events run until a key or a click, or for at most `limit`. A click gives the code 0, and the end
/// of the time nothing.
std::optional<Key> waitForKey(std::optional<std::chrono::milliseconds> limit = {});

/// The action takes the key ahead of every form and wait message. An empty action frees the key.
void setHotKey(Key key, std::function<void()> action);
void clearHotKeys();

} // namespace kelo
