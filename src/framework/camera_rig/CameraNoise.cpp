/*
 * Shakes a camera state with two octaves of Perlin noise, sampling a separate row for each axis so
 * that the three do not move in step.
 */
#include "framework/camera_rig/CameraNoise.h"

namespace camera_rig {
namespace {

struct Octave {
    float frequency;
    float degrees;
};

constexpr std::array<Octave, 2> kOctaves{{{1.3f, 0.5f}, {5.1f, 0.2f}}};
constexpr float kRollShare = 0.5f;

float wander(float phase, int axis) {
    const float row = 17.3f * float(axis + 1);
    float degrees = 0;
    for (const Octave& octave : kOctaves)
        degrees += (math::perlin(phase * octave.frequency, row) - 0.5f) * 2 * octave.degrees;
    return degrees;
}

} // namespace

void CameraNoise::apply(CameraState& state, float delta) {
    if (amplitude == 0) return;
    // A snapping camera passes a negative delta, which must not run the noise backwards.
    m_phase += math::max(delta, 0) * frequency;
    const Vec3 degrees(wander(m_phase, 0), wander(m_phase, 1), wander(m_phase, 2) * kRollShare);
    state.rotationCorrection *= Quat::euler(degrees * amplitude);
}

} // namespace camera_rig
