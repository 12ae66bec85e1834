#pragma once

#include "framework/camera_rig/LookAxis.h"
#include "framework/camera_rig/VirtualCamera.h"

namespace camera_rig {

/// Keeps a fixed offset from its target.
class FollowCamera : public VirtualCamera {
public:
    /// In the tracker's frame.
    Vec3 offset{0, 2, -5};
    /// When set, the player can swing the offset round the target.
    std::optional<LookAxis> orbit;

protected:
    Vec3 place(float delta) override;
};

} // namespace camera_rig
