#pragma once

#include "engine/math/Vec.h"

/// The device's tilt sensor. It is off until someone needs it, as it drains the battery.
namespace engine::Accelerometer {

void setEnabled(bool enabled);
/// In g, with x to the right of the screen. Zero while it is off, and where there is none.
Vec3 read();
/// For the platform's side, and for tests.
void feed(Vec3 acceleration);

} // namespace engine::Accelerometer
