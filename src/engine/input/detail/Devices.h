#pragma once

#include "engine/input/Input.h"
#include "engine/input/InputControl.h"

#include <array>
#include <string>
#include <vector>

union SDL_Event;

namespace engine::input {

/// How far a trigger, axis or action must travel to count as a held button.
constexpr float kPressPoint = 0.5f;

struct ButtonState {
    bool held = false;
    bool pressed = false;
    bool released = false;
    bool repeated = false;

    void set(bool down) {
        if (down != held) (down ? pressed : released) = true;
        held = down;
    }
    void clearEdges() { *this = {.held = held}; }
    /// A tap that began and ended between two frames still lasts one.
    bool active() const { return held || pressed; }
};

/// An array indexed by an enumeration that ends in `Count`.
template <class Enum, class T> struct PerControl : std::array<T, std::size_t(Enum::Count)> {
    T& operator[](Enum control) { return this->at(std::size_t(control)); }
    const T& operator[](Enum control) const { return this->at(std::size_t(control)); }
};

struct PadAxes {
    std::array<Vec2, 2> sticks{};
    PerControl<PadButton, float> buttons{};
};

/// What the game polls.
struct Snapshot {
    PerControl<Key, ButtonState> keys{};
    PerControl<MouseButton, ButtonState> mouseButtons{};
    PerControl<PadButton, ButtonState> padButtons{};
    Vec2 mousePosition;
    Vec2 mouseMovement;
    Vec2 wheel;
    Vec2 fedMovement;
    std::string typedText;
    PadAxes realPad;
    PadAxes fedPad;
    bool interrupted = false;
};

/// A finger as the system reports it, until the game has seen it finish.
struct Contact {
    long long systemId = 0;
    int finger = 0;
    Vec2 position;
    Vec2 shownPosition;
    bool shown = false;
    bool lifted = false;
    bool cancelled = false;
};

/// Events gather in `incoming` whenever they arrive; `publish` makes them the frame's state.
struct Devices {
    Snapshot current;
    Snapshot incoming;
    std::vector<Contact> contacts;
    std::vector<Touch> touches;
    Vec2 easedArrows;
    int gamepads = 0;
    /// A real pad was the last of the player's devices to be pressed or pushed.
    bool padInUse = false;
    bool mouseUsed = false;
    bool mouseLocked = false;
    bool mouseVisible = true;

    void publish(float deltaTime);
    void releaseAll();
    void setPadButton(PadAxes& source, PadButton button, float value);
    void landFinger(long long systemId, Vec2 position);
    /// The finger that is still down with that id, or null.
    Contact* findContact(long long systemId);
    /// W, A, S, D and the arrows as -1, 0 or 1 on each axis.
    Vec2 arrows() const;

private:
    void publishTouches();
    void notePadInUse();
};

Devices& devices();

/// With a real window: opens the gamepads, and stops asking for typed text.
void startDevices();
void handleSystemEvent(const SDL_Event& event);
/// Takes what the open gamepads hold now: the system tells only of changes, and the game let go of everything when it
/// lost the focus.
void readPadsAgain();
std::optional<PadButton> padButtonAt(int systemButton);
/// The end of its control path.
const char* padButtonName(PadButton button);
Key keyAtScancode(int scancode);
int scancodeOf(Key key);
inline const char* schemeOf(InputDevice device) {
    return device == InputDevice::Gamepad ? "Gamepad" : "Keyboard";
}
bool sameIgnoringCase(std::string_view a, std::string_view b);
/// Keeps the direction and maps lengths from `deadBelow` to `fullAbove` onto 0..1.
Vec2 stretchLength(Vec2 value, float deadBelow, float fullAbove);

} // namespace engine::input
