/*
 * Keeps the latest reading fed in, whether enabled or not, and hands it out only while the sensor
 * is enabled.
 */
#include "engine/input/Accelerometer.h"

#include "engine/core/Static.h"

namespace engine::Accelerometer {
namespace {

Static<bool> s_enabled;
Static<Vec3> s_latest;

} // namespace

void setEnabled(bool enabled) {
    s_enabled = enabled;
}

Vec3 read() {
    return s_enabled ? *s_latest : Vec3::zero();
}

void feed(Vec3 acceleration) {
    *s_latest = acceleration;
}

} // namespace engine::Accelerometer
