#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// A key by its place on a US keyboard, so that W, A, S and D stay together on every layout.
/// Letters, digits, keypad digits and function keys each run in order.
// clang-format off
enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Enter, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown, CapsLock,
    Escape, ///< Also the phone's back button.
    Up, Down, Left, Right,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Quote, Backquote, Comma, Period, Slash,
    KeypadEnter, KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadPeriod,
    Count
};
// clang-format on

/// "W", "1", "LeftShift".
std::string_view keyName(Key key);
/// The reverse of `keyName`, in any letter case.
std::optional<Key> keyNamed(std::string_view name);

} // namespace engine
