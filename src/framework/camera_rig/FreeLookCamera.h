#pragma once

#include "framework/camera_rig/LookAxis.h"
#include "framework/camera_rig/VirtualCamera.h"

namespace camera_rig {

/// Orbits its target on a surface through three rings. The rings are not cameras of their own: extensions and noise
/// belong to this one.
class FreeLookCamera : public VirtualCamera {
public:
    struct Orbit {
        float height = 0; ///< Metres above the target.
        float radius = 0;
    };

    /// Top, middle and bottom.
    std::array<Orbit, 3> orbits{{{4.5f, 2.5f}, {1.6f, 4}, {0.2f, 3}}};
    /// Degrees round the target; 0 is behind it.
    LookAxis heading = LookAxis::heading();
    /// 0 is the bottom ring, 0.5 the middle and 1 the top.
    LookAxis height = LookAxis::height();

protected:
    Vec3 place(float delta) override;
};

} // namespace camera_rig
