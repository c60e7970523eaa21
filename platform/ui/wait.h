#pragma once

#include "platform/ui/keyboard.h"

class QObject;

// Wait messages: the one small window for progress and short notices.

namespace kelo {

/// Returns at once. The text stays until the next message, `clearWait`, or the user's next key or click.
void showWait(const QString& text);
/// Shows the text until a key or a click, or for at most `limit`; the result is that of `waitForKey`.
std::optional<Key> waitMessage(const QString& text, std::optional<std::chrono::milliseconds> limit = {});
void clearWait();
/// The text that is showing; empty when there is none.
QString waitText();
/// Hands each text that a wait message shows from now on to `listener`, while `context` lives.
void followWaitMessages(QObject* context, std::function<void(const QString& text)> listener);

} // namespace kelo
