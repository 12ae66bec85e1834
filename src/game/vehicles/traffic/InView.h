#pragma once

#include "engine/Prelude.h"
#include "engine/render/Camera.h"

/// Whether a point is on the camera's screen, grown by a share of its size on every side. Without a camera it is not.
inline bool IsInView(const Ref<Camera>& camera, Vec3 point, float margin, float range = math::kInfinity) {
    if (!camera) return false;
    const Vec3 seen = camera->worldToViewport(point);
    const auto within = [margin](float share) { return share > -margin && share < 1 + margin; };
    return seen.z > 0 && seen.z < range && within(seen.x) && within(seen.y);
}
