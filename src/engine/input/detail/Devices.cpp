/*
 * Holds the one shared `Devices` and turns gathered input into the state of a frame. Events change
 * `incoming` at any time; `publish` copies it to `current`, clears what lasts a single frame, and
 * then derives the eased arrows, the pad in use and the touches. Held buttons, stick positions and
 * the mouse position carry over in `incoming`, because the system reports only their changes.
 * Contacts are kept apart from the snapshots, as a finger may need several frames to be shown from
 * start to finish.
 */
#include "engine/input/detail/Devices.h"

#include "engine/core/Static.h"

#include <algorithm>
#include <cctype>

namespace engine::input {
namespace {

/// Units a second at which the keyboard axes rise and fall.
constexpr float kArrowEasing = 3;

Static<Devices> s_devices;

float easeArrow(float value, float target, float deltaTime) {
    if (value * target < 0) value = 0; // Reversing must not wait for the old direction to die away.
    const float step = kArrowEasing * deltaTime;
    // The step is clamped so that the value lands on its target and does not swing past it: with
    // 0.1 seconds a frame the step is 0.3, so 0 rises to 0.3, but 0.9 stops at 1.
    return value + std::clamp(target - value, -step, step);
}

template <class Action> void forEachButton(Snapshot& snapshot, Action action) {
    std::ranges::for_each(snapshot.keys, action);
    std::ranges::for_each(snapshot.mouseButtons, action);
    std::ranges::for_each(snapshot.padButtons, action);
}

TouchPhase phaseOf(const Contact& contact, Vec2 movement) {
    // Tested first, so that a finger which landed and lifted between two frames still begins in
    // one and ends in the next.
    if (!contact.shown) return TouchPhase::Began;
    if (contact.lifted) return contact.cancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
    return movement.x == 0 && movement.y == 0 ? TouchPhase::Still : TouchPhase::Moved;
}

} // namespace

Devices& devices() {
    return *s_devices;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    // Compares bytes as unsigned, since `std::tolower` is undefined for negative values other than
    // `EOF`.
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

void Devices::publish(float deltaTime) {
    // The copy comes before the clearing, or the frame would lose its edges. A key tapped between
    // two frames is copied as pressed and released but not held, and the next frame shows none of
    // the three.
    current = incoming;
    forEachButton(incoming, [](ButtonState& button) { button.clearEdges(); });
    incoming.mouseMovement = incoming.wheel = incoming.fedMovement = {};
    incoming.typedText.clear();
    incoming.interrupted = false;

    // `arrows` reads `current`, so this must follow the copy.
    const Vec2 target = arrows();
    easedArrows = {easeArrow(easedArrows.x, target.x, deltaTime), easeArrow(easedArrows.y, target.y, deltaTime)};
    if (current.interrupted) easedArrows = {};
    // Must run before `publishTouches`, which marks the contacts as shown: a finger that has just
    // landed is known by not being shown yet.
    notePadInUse();
    publishTouches();
}

void Devices::notePadInUse() {
    if (gamepads == 0) {
        padInUse = false;
        return;
    }
    // Past the sticks' dead zone, so that a pad lying on the desk with a worn stick takes nothing over.
    constexpr float kPushed = 0.5f;
    // Only `realPad` is looked at, so values in `fedPad` do not make a pad count as in use.
    const bool pad = std::ranges::any_of(current.realPad.buttons, [](float value) { return value >= kPressPoint; }) ||
                     std::ranges::any_of(current.realPad.sticks, [](Vec2 stick) { return stick.length() > kPushed; });
    const auto pressed = [](const ButtonState& button) { return button.pressed; };
    // A mouse pushed across the desk, not one nudged; a finger landing now is one that the frame has not shown yet.
    constexpr float kMouseMoved = 8;
    const bool other = std::ranges::any_of(current.keys, pressed) ||
                       std::ranges::any_of(current.mouseButtons, pressed) ||
                       current.mouseMovement.length() > kMouseMoved ||
                       std::ranges::any_of(contacts, [](const Contact& contact) { return !contact.shown; });
    // The pad wins when both were used in one frame; with neither used, the last answer stands.
    if (pad)
        padInUse = true;
    else if (other)
        padInUse = false;
}

void Devices::publishTouches() {
    touches.clear();
    for (Contact& contact : contacts) {
        // A new finger is shown where it landed, even if it has moved since. One that lands at x
        // 10 and slides to 30 before the frame begins at 10, then moves by 20 in the next.
        const Vec2 movement = contact.shown ? contact.position - contact.shownPosition : Vec2{};
        if (contact.shown) contact.shownPosition = contact.position;
        touches.push_back({contact.finger, phaseOf(contact, movement), contact.shownPosition, movement});
        contact.shown = true;
    }
    // Finished contacts go only after the loop above, which erasing would upset. Their finger
    // numbers are free again from here.
    for (const Touch& touch : touches) {
        if (touch.finished()) std::erase_if(contacts, [&](const Contact& old) { return old.finger == touch.finger; });
    }
}

void Devices::releaseAll() {
    // Letting go through `set` marks a release on each button that was held, so the game sees it
    // end.
    forEachButton(incoming, [](ButtonState& button) { button.set(false); });
    incoming.realPad = incoming.fedPad = {};
    incoming.interrupted = true;
    for (Contact& contact : contacts) contact.lifted = contact.cancelled = true;
}

void Devices::setPadButton(PadAxes& source, PadButton button, float value) {
    source.buttons[button] = value;
    // The button is down while either source holds it, so letting go in one does not release what
    // the other still presses. `source` has to be one of the two pads in `incoming` for its value
    // to count.
    incoming.padButtons[button].set(std::max(incoming.realPad.buttons[button], incoming.fedPad.buttons[button]) >=
                                    kPressPoint);
}

void Devices::landFinger(long long systemId, Vec2 position) {
    // An id that lands again without having lifted cancels its old contact, so that `findContact`
    // finds only the new one.
    if (Contact* lost = findContact(systemId)) lost->lifted = lost->cancelled = true;
    // With fingers 0 and 2 in the list the new one becomes 1. A lifted finger keeps its number
    // until it has been shown as finished.
    int finger = 0;
    while (std::ranges::find(contacts, finger, &Contact::finger) != contacts.end()) ++finger;
    contacts.push_back({.systemId = systemId, .finger = finger, .position = position, .shownPosition = position});
}

Contact* Devices::findContact(long long systemId) {
    // The pointer returned goes into the vector, so it must not be kept past a landing or a
    // `publish`.
    const auto found = std::ranges::find_if(
        contacts, [&](const Contact& contact) { return contact.systemId == systemId && !contact.lifted; });
    return found == contacts.end() ? nullptr : &*found;
}

Vec2 Devices::arrows() const {
    const auto either = [&](Key a, Key b) { return current.keys[a].held || current.keys[b].held ? 1.0f : 0.0f; };
    // Opposite keys cancel out. Two axes at once give (1, 1), which is longer than 1.
    return {either(Key::D, Key::Right) - either(Key::A, Key::Left),
            either(Key::W, Key::Up) - either(Key::S, Key::Down)};
}

} // namespace engine::input
