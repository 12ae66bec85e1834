#pragma once

#include "engine/input/Input.h"

#include <optional>
#include <string>

/// Makes the events that real devices would, for the driver and tests. The game sees them on the next frame.
/// Positions are pixels from the screen's bottom-left corner.
namespace engine::SimulatedInput {

void key(Key key, bool down);
void type(std::string_view text);

void moveMouse(Vec2 position);
/// The same move as if the pointer were at `from`: a locked pointer, which stays put, reports only this movement.
void moveMouse(Vec2 position, Vec2 from);
void mouseButton(MouseButton button, bool down);
void turnWheel(int notches);

/// `id` is any number that tells this finger from the others that are down.
void fingerDown(int id, Vec2 position);
void fingerMove(int id, Vec2 position);
void fingerUp(int id, Vec2 position);

/// A gamepad control by the end of its path: "buttonSouth", "dpad/up", "rightTrigger", "leftStick/x". False when
/// there is none of that name. With pads attached it moves the newest one's control, which the game reads as the
/// system reports it; otherwise the event goes straight to the game.
bool pad(std::string_view control, float value);

/// Plugs in another pad that the system itself reports, maps and feeds, as a real one: the game opens it on its
/// next frame. Says why when the system cannot make one.
std::optional<std::string> attachPad();
/// Unplugs the newest, as pulling its cable does; false with none attached.
bool detachPad();
int padsAttached();

} // namespace engine::SimulatedInput
