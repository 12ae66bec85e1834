#pragma once

#include "framework/camera_rig/CameraState.h"

namespace camera_rig {

/// A hand-held tremble.
class CameraNoise {
public:
    /// 0 is still; at 1 the view wanders by about a third of a degree.
    float amplitude = 0;
    float frequency = 1;

    void apply(CameraState& state, float delta);

private:
    /// Accumulated, so that changing the frequency does not make the view jump.
    float m_phase = 0;
};

} // namespace camera_rig
