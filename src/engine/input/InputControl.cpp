/*
 * Lists every bindable control in one table and lets small `InputControl` handles, each just an
 * index, look up its row. A row carries its path, display name and the functions that read and
 * feed it. Reads come from the current device snapshot while feeds go into the incoming one, so a
 * fed value shows up only after the next publish. The table is built on first use and not changed
 * afterwards, which keeps indices valid.
 */
#include "engine/input/InputControl.h"

#include "engine/input/detail/Devices.h"

#include <algorithm>
#include <cctype>
#include <functional>

namespace engine {
namespace {

using input::devices;

/// Bindings measure the wheel in 120ths of a notch, as mice report it.
constexpr float kWheelUnitsPerNotch = 120;

struct ControlInfo {
    std::string path;
    std::string displayName;
    InputDevice device;
    ControlKind kind;
    std::function<Vec2()> read;
    // Empty for controls that cannot be fed.
    std::function<void(Vec2)> feed;
};

/// "leftStick/up" becomes "Left Stick Up".
std::string spellOut(std::string_view name) {
    std::string words;
    for (const unsigned char letter : name) {
        // Taken before a space is added: in "leftStick" the "S" gets a space in front, while the
        // letter after a slash is only made upper case.
        const bool wordEnded = words.empty() || words.back() == ' ';
        if (letter == '/' || (std::isupper(letter) && !wordEnded)) words += ' ';
        if (letter != '/') words += char(wordEnded ? std::toupper(letter) : letter);
    }
    return words;
}

Vec2 scalar(float value) {
    return {value, 0};
}

std::string keyControlName(Key key) {
    std::string name(keyName(key));
    // Relies on the four arrow keys standing together in `Key`. "Up" becomes "upArrow" and
    // "LeftShift" becomes "leftShift".
    if (key >= Key::Up && key <= Key::Right) name += "Arrow";
    name[0] = char(std::tolower(static_cast<unsigned char>(name[0])));
    return name;
}

/// Every control there is; fixed for the life of the program.
class ControlTable {
public:
    ControlTable() {
        addKeyboard();
        addMouse();
        addGamepad();
    }

    std::vector<ControlInfo> controls;

private:
    // The result points into the vector, so use it before the next add, which may move the rows.
    // The prefixes must stay in the order of `InputDevice`.
    ControlInfo& add(InputDevice device, const std::string& name, ControlKind kind, std::function<Vec2()> read) {
        static constexpr const char* kPrefixes[] = {"<Keyboard>/", "<Mouse>/", "<Gamepad>/"};
        controls.push_back({kPrefixes[int(device)] + name, spellOut(name), device, kind, std::move(read), {}});
        return controls.back();
    }

    // Either key drives the control; a plain key is passed as its own twin.
    void addKeys(const std::string& name, Key key, Key twin) {
        add(InputDevice::Keyboard, name, ControlKind::Button,
            [=] { return scalar(devices().current.keys[key].active() || devices().current.keys[twin].active()); });
    }

    // Only the whole vector takes the feed; its x and y rows can be read but not fed.
    void addVector(InputDevice device, const std::string& name, Vec2 (*read)(), std::function<void(Vec2)> feed = {}) {
        add(device, name, ControlKind::Vector, read).feed = std::move(feed);
        add(device, name + "/x", ControlKind::Axis, [=] { return scalar(read().x); });
        add(device, name + "/y", ControlKind::Axis, [=] { return scalar(read().y); });
    }

    void addStick(const std::string& name, Vec2 (*read)(), int side) {
        constexpr InputDevice kPad = InputDevice::Gamepad;
        addVector(kPad, name, read, [=](Vec2 value) { devices().incoming.fedPad.sticks[side] = value; });
        // Each direction is one half of an axis, cut off at zero: a stick at y = -0.75 reads 0.75
        // on "down" and 0 on "up".
        add(kPad, name + "/up", ControlKind::Button, [=] { return scalar(std::max(0.0f, read().y)); });
        add(kPad, name + "/down", ControlKind::Button, [=] { return scalar(std::max(0.0f, -read().y)); });
        add(kPad, name + "/left", ControlKind::Button, [=] { return scalar(std::max(0.0f, -read().x)); });
        add(kPad, name + "/right", ControlKind::Button, [=] { return scalar(std::max(0.0f, read().x)); });
    }

    void addKeyboard() {
        // Starts at A to leave out `Key::None`, which is no real key.
        for (int key = int(Key::A); key < int(Key::Count); ++key) addKeys(keyControlName(Key(key)), Key(key), Key(key));
        addKeys("shift", Key::LeftShift, Key::RightShift);
        addKeys("ctrl", Key::LeftCtrl, Key::RightCtrl);
        addKeys("alt", Key::LeftAlt, Key::RightAlt);
    }

    void addMouse() {
        // Indexed by `MouseButton`, so the order must match that enum.
        static constexpr const char* kButtons[] = {"leftButton", "rightButton", "middleButton"};
        for (int button = 0; button < int(MouseButton::Count); ++button) {
            add(InputDevice::Mouse, kButtons[button], ControlKind::Button,
                [=] { return scalar(devices().current.mouseButtons[MouseButton(button)].active()); });
        }
        const auto movement = [] {
            const Vec2 fed = devices().current.fedMovement;
            // The longer movement wins whole; the two are not added together.
            return fed.length() > Mouse::movement().length() ? fed : Mouse::movement();
        };
        addVector(InputDevice::Mouse, "delta", movement, [](Vec2 value) { devices().incoming.fedMovement = value; });
        // One notch reads as 120 here, while `Mouse::wheel` counts it as 1.
        addVector(InputDevice::Mouse, "scroll", [] { return Mouse::wheel() * kWheelUnitsPerNotch; });
    }

    void addGamepad() {
        for (int index = 0; index < int(PadButton::Count); ++index) {
            const auto button = PadButton(index);
            ControlInfo& control = add(InputDevice::Gamepad, input::padButtonName(button), ControlKind::Button,
                                       [=] { return scalar(Gamepad::value(button)); });
            // Goes through `setPadButton` instead of writing the value directly as the sticks do.
            // Only x is used.
            control.feed = [=](Vec2 value) { devices().setPadButton(devices().incoming.fedPad, button, value.x); };
        }
        addStick("leftStick", &Gamepad::leftStick, 0);
        addStick("rightStick", &Gamepad::rightStick, 1);
        // Built from the four button values, so opposite directions cancel out. Up and Right
        // together give (1, 1), which is longer than 1.
        addVector(InputDevice::Gamepad, "dpad", [] {
            return Vec2{Gamepad::value(PadButton::Right) - Gamepad::value(PadButton::Left),
                        Gamepad::value(PadButton::Up) - Gamepad::value(PadButton::Down)};
        });
    }
};

const std::vector<ControlInfo>& table() {
    // Built on the first call, so controls can be looked up during start-up without depending on
    // the order of static objects.
    static const ControlTable controlTable;
    return controlTable.controls;
}

} // namespace

const char* input::padButtonName(PadButton button) {
    static constexpr const char* kButtons[] = {"buttonSouth",    "buttonEast",      "buttonWest",  "buttonNorth",
                                               "leftShoulder",   "rightShoulder",   "leftTrigger", "rightTrigger",
                                               "leftStickPress", "rightStickPress", "start",       "select",
                                               "dpad/up",        "dpad/down",       "dpad/left",   "dpad/right"};
    // Catches a missing or extra name but not a swapped one; the names must follow the order of
    // `PadButton`.
    static_assert(std::size(kButtons) == std::size_t(PadButton::Count));
    return kButtons[int(button)];
}

// Walks the whole table, comparing text, so keep the result rather than searching every frame. An
// unknown path gives nothing and no warning; callers decide what to report.
std::optional<InputControl> InputControl::find(std::string_view path) {
    for (const InputControl control : all()) {
        if (input::sameIgnoringCase(control.path(), path)) return control;
    }
    return std::nullopt;
}

std::span<const InputControl> InputControl::all() {
    static const std::vector<InputControl> controls = [] {
        std::vector<InputControl> list;
        // Handle n refers to table row n, so the handles keep the order in which the controls were
        // added.
        for (int index = 0; index < int(table().size()); ++index) list.push_back(InputControl(index));
        return list;
    }();
    return controls;
}

const std::string& InputControl::path() const {
    return table()[m_index].path;
}

const std::string& InputControl::displayName() const {
    return table()[m_index].displayName;
}

InputDevice InputControl::device() const {
    return table()[m_index].device;
}

ControlKind InputControl::kind() const {
    return table()[m_index].kind;
}

Vec2 InputControl::read() const {
    return table()[m_index].read();
}

void InputControl::feed(Vec2 value) const {
    // Feeding a control that has no feed function does nothing.
    if (const auto& feed = table()[m_index].feed) feed(value);
}

} // namespace engine
