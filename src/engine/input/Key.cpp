/*
 * Maps between the engine's keys, their names and SDL scancodes through a single constant table.
 * Going from a key to its name or scancode is a direct index; going the other way searches the
 * rows. This works only while row n describes key n, which the assertion under the table guards.
 * The names also serve as the base of the keyboard control paths.
 */
#include "engine/input/Key.h"

#include "engine/input/detail/Devices.h"

#include <SDL_scancode.h>

#include <algorithm>

namespace engine {
namespace {

struct KeyInfo {
    Key key;
    std::string_view name;
    // An SDL scancode names a physical place on the keyboard, not the letter printed there, so
    // `Key::W` stays in the same spot on every layout.
    int scancode;
};

// A new key needs a row at the same place as in the `Key` enum. Changing a name also changes the
// path made from it, "LeftShift" giving "<Keyboard>/leftShift", and bindings that use the old path
// no longer resolve.
constexpr KeyInfo kKeys[] = {
    {Key::None, "None", SDL_SCANCODE_UNKNOWN},
    {Key::A, "A", SDL_SCANCODE_A},
    {Key::B, "B", SDL_SCANCODE_B},
    {Key::C, "C", SDL_SCANCODE_C},
    {Key::D, "D", SDL_SCANCODE_D},
    {Key::E, "E", SDL_SCANCODE_E},
    {Key::F, "F", SDL_SCANCODE_F},
    {Key::G, "G", SDL_SCANCODE_G},
    {Key::H, "H", SDL_SCANCODE_H},
    {Key::I, "I", SDL_SCANCODE_I},
    {Key::J, "J", SDL_SCANCODE_J},
    {Key::K, "K", SDL_SCANCODE_K},
    {Key::L, "L", SDL_SCANCODE_L},
    {Key::M, "M", SDL_SCANCODE_M},
    {Key::N, "N", SDL_SCANCODE_N},
    {Key::O, "O", SDL_SCANCODE_O},
    {Key::P, "P", SDL_SCANCODE_P},
    {Key::Q, "Q", SDL_SCANCODE_Q},
    {Key::R, "R", SDL_SCANCODE_R},
    {Key::S, "S", SDL_SCANCODE_S},
    {Key::T, "T", SDL_SCANCODE_T},
    {Key::U, "U", SDL_SCANCODE_U},
    {Key::V, "V", SDL_SCANCODE_V},
    {Key::W, "W", SDL_SCANCODE_W},
    {Key::X, "X", SDL_SCANCODE_X},
    {Key::Y, "Y", SDL_SCANCODE_Y},
    {Key::Z, "Z", SDL_SCANCODE_Z},
    {Key::Digit0, "0", SDL_SCANCODE_0},
    {Key::Digit1, "1", SDL_SCANCODE_1},
    {Key::Digit2, "2", SDL_SCANCODE_2},
    {Key::Digit3, "3", SDL_SCANCODE_3},
    {Key::Digit4, "4", SDL_SCANCODE_4},
    {Key::Digit5, "5", SDL_SCANCODE_5},
    {Key::Digit6, "6", SDL_SCANCODE_6},
    {Key::Digit7, "7", SDL_SCANCODE_7},
    {Key::Digit8, "8", SDL_SCANCODE_8},
    {Key::Digit9, "9", SDL_SCANCODE_9},
    {Key::Keypad0, "Keypad0", SDL_SCANCODE_KP_0},
    {Key::Keypad1, "Keypad1", SDL_SCANCODE_KP_1},
    {Key::Keypad2, "Keypad2", SDL_SCANCODE_KP_2},
    {Key::Keypad3, "Keypad3", SDL_SCANCODE_KP_3},
    {Key::Keypad4, "Keypad4", SDL_SCANCODE_KP_4},
    {Key::Keypad5, "Keypad5", SDL_SCANCODE_KP_5},
    {Key::Keypad6, "Keypad6", SDL_SCANCODE_KP_6},
    {Key::Keypad7, "Keypad7", SDL_SCANCODE_KP_7},
    {Key::Keypad8, "Keypad8", SDL_SCANCODE_KP_8},
    {Key::Keypad9, "Keypad9", SDL_SCANCODE_KP_9},
    {Key::F1, "F1", SDL_SCANCODE_F1},
    {Key::F2, "F2", SDL_SCANCODE_F2},
    {Key::F3, "F3", SDL_SCANCODE_F3},
    {Key::F4, "F4", SDL_SCANCODE_F4},
    {Key::F5, "F5", SDL_SCANCODE_F5},
    {Key::F6, "F6", SDL_SCANCODE_F6},
    {Key::F7, "F7", SDL_SCANCODE_F7},
    {Key::F8, "F8", SDL_SCANCODE_F8},
    {Key::F9, "F9", SDL_SCANCODE_F9},
    {Key::F10, "F10", SDL_SCANCODE_F10},
    {Key::F11, "F11", SDL_SCANCODE_F11},
    {Key::F12, "F12", SDL_SCANCODE_F12},
    {Key::Space, "Space", SDL_SCANCODE_SPACE},
    {Key::Enter, "Enter", SDL_SCANCODE_RETURN},
    {Key::Tab, "Tab", SDL_SCANCODE_TAB},
    {Key::Backspace, "Backspace", SDL_SCANCODE_BACKSPACE},
    {Key::Delete, "Delete", SDL_SCANCODE_DELETE},
    {Key::Insert, "Insert", SDL_SCANCODE_INSERT},
    {Key::Home, "Home", SDL_SCANCODE_HOME},
    {Key::End, "End", SDL_SCANCODE_END},
    {Key::PageUp, "PageUp", SDL_SCANCODE_PAGEUP},
    {Key::PageDown, "PageDown", SDL_SCANCODE_PAGEDOWN},
    {Key::CapsLock, "CapsLock", SDL_SCANCODE_CAPSLOCK},
    {Key::Escape, "Escape", SDL_SCANCODE_ESCAPE},
    {Key::Up, "Up", SDL_SCANCODE_UP},
    {Key::Down, "Down", SDL_SCANCODE_DOWN},
    {Key::Left, "Left", SDL_SCANCODE_LEFT},
    {Key::Right, "Right", SDL_SCANCODE_RIGHT},
    {Key::LeftShift, "LeftShift", SDL_SCANCODE_LSHIFT},
    {Key::RightShift, "RightShift", SDL_SCANCODE_RSHIFT},
    {Key::LeftCtrl, "LeftCtrl", SDL_SCANCODE_LCTRL},
    {Key::RightCtrl, "RightCtrl", SDL_SCANCODE_RCTRL},
    {Key::LeftAlt, "LeftAlt", SDL_SCANCODE_LALT},
    {Key::RightAlt, "RightAlt", SDL_SCANCODE_RALT},
    {Key::Minus, "Minus", SDL_SCANCODE_MINUS},
    {Key::Equals, "Equals", SDL_SCANCODE_EQUALS},
    {Key::LeftBracket, "LeftBracket", SDL_SCANCODE_LEFTBRACKET},
    {Key::RightBracket, "RightBracket", SDL_SCANCODE_RIGHTBRACKET},
    {Key::Backslash, "Backslash", SDL_SCANCODE_BACKSLASH},
    {Key::Semicolon, "Semicolon", SDL_SCANCODE_SEMICOLON},
    {Key::Quote, "Quote", SDL_SCANCODE_APOSTROPHE},
    {Key::Backquote, "Backquote", SDL_SCANCODE_GRAVE},
    {Key::Comma, "Comma", SDL_SCANCODE_COMMA},
    {Key::Period, "Period", SDL_SCANCODE_PERIOD},
    {Key::Slash, "Slash", SDL_SCANCODE_SLASH},
    {Key::KeypadEnter, "KeypadEnter", SDL_SCANCODE_KP_ENTER},
    {Key::KeypadPlus, "KeypadPlus", SDL_SCANCODE_KP_PLUS},
    {Key::KeypadMinus, "KeypadMinus", SDL_SCANCODE_KP_MINUS},
    {Key::KeypadMultiply, "KeypadMultiply", SDL_SCANCODE_KP_MULTIPLY},
    {Key::KeypadDivide, "KeypadDivide", SDL_SCANCODE_KP_DIVIDE},
    {Key::KeypadPeriod, "KeypadPeriod", SDL_SCANCODE_KP_PERIOD},
};
// The size catches a missing row and the sorting catches one out of place, both at compile time.
// With each key listed once, this makes a key's number its row.
static_assert(std::size(kKeys) == std::size_t(Key::Count) && std::ranges::is_sorted(kKeys, {}, &KeyInfo::key));

} // namespace

// The key must be a real one below `Key::Count`, since the index is not checked. `Key::None` is
// allowed and gives "None".
std::string_view keyName(Key key) {
    return kKeys[std::size_t(key)].name;
}

// Ignores letter case, so "leftshift" finds `Key::LeftShift`. Digits go by their bare number: "7"
// finds `Key::Digit7`, but "Digit7" finds nothing. "None" counts as a match and gives `Key::None`,
// which differs from the empty result for an unknown name.
std::optional<Key> keyNamed(std::string_view name) {
    for (const KeyInfo& info : kKeys) {
        if (input::sameIgnoringCase(info.name, name)) return info.key;
    }
    return std::nullopt;
}

Key input::keyAtScancode(int scancode) {
    // The back button of Android devices acts as Escape. It is handled apart because a row holds
    // just one scancode and Escape's is taken.
    if (scancode == SDL_SCANCODE_AC_BACK) return Key::Escape;
    const auto* found = std::ranges::find(kKeys, scancode, &KeyInfo::scancode);
    // Scancodes without a row become `Key::None`, so callers get a valid key for any number.
    return found == std::end(kKeys) ? Key::None : found->key;
}

// Not a full inverse of `keyAtScancode`: Escape gives its own scancode, not that of the back
// button. As with `keyName`, the key must be below `Key::Count`.
int input::scancodeOf(Key key) {
    return kKeys[std::size_t(key)].scancode;
}

} // namespace engine
