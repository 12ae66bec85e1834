#pragma once

#include "framework/onfoot/CharacterMotor.h"

namespace drive {

/// Stands him on foot there, as the commands that put him before a door, a trunk or a tree do; while `spot` asks
/// where one of them would stand him, it only tells, and the command goes no further.
void standPlayer(onfoot::CharacterMotor& player, Vec3 at, Quat facing, onfoot::Placement options = {});
/// While `spot` asks, a walk to something tells what it would walk to, and within how far it would stop.
void walkingTo(Vec3 at, float within);

} // namespace drive
