#pragma once

namespace kelo {

class Object;
class Value;

/// The keys of the master screens and of the form sets built like them: Esc, Ctrl+N, Ctrl+I, Ctrl+B,
/// Ctrl+Home, Ctrl+End, Ctrl+Z, Ctrl+U and Ctrl+T each call their method, by name, on `target`. True when the
/// key was one of them. The key is not used up: the focused control receives it after the screen.
bool runMasterKey(Object& target, int code, int state);

/// The lookup return: when `caller` is an object and the screen was closed by Enter, the caller's
/// `returnarray` becomes the names and values of the current row of the selected cursor, one row per field.
void returnCurrentRow(const Value& caller);

} // namespace kelo
