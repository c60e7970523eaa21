#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QInputEvent;
class QKeyEvent;

namespace kelo {

/// The codes of the keys that type no character. A character's code is its byte in code page 1250, and
/// Ctrl with a letter gives 1 to 26.
namespace keys {
constexpr int home = 1;
constexpr int pageDown = 3;
constexpr int right = 4;
constexpr int up = 5;
constexpr int end = 6;
constexpr int del = 7;
constexpr int tab = 9;
constexpr int enter = 13;
constexpr int backTab = 15;
constexpr int pageUp = 18;
constexpr int left = 19;
constexpr int insert = 22;
constexpr int down = 24;
constexpr int escape = 27;
constexpr int f1 = 28; ///< F2 to F10 are -1 to -9
constexpr int f5 = -4;
constexpr int space = 32;
constexpr int backspace = 127;

// The bits of the shift state
constexpr int shift = 1;
constexpr int ctrl = 2;
constexpr int alt = 4;
int stateOf(const QInputEvent& event);
} // namespace keys

/// A key as `KeyPress` receives it. Codes repeat (Tab and Ctrl+I are both 9); the state tells them apart.
struct Key {
    int code = 0;
    int state = 0;

    /// "Ctrl+N", "F5", "SHIFT+TAB", "Ctrl+Home", "Esc", "a". An unknown label is error 11.
    static Key named(QStringView label);
    static Key ofCharacter(QChar character);
    /// Nothing for a key that has no code, such as Shift alone.
    static std::optional<Key> of(const QKeyEvent& event);
    /// Characters, and labels in braces: "abc{Tab}{Ctrl+N}".
    static std::vector<Key> sequence(QStringView text);

    /// `Key{code, state}.is("Ctrl+N")`
    bool is(const char* label) const;
    /// What the key types; null for a key that types nothing.
    QChar character() const;
    /// The press of this key, to be sent to a widget.
    std::unique_ptr<QKeyEvent> event() const;

    bool operator==(const Key&) const = default;
};

} // namespace kelo
