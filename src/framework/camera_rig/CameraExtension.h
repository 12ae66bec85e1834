#pragma once

#include "framework/camera_rig/CameraState.h"

namespace camera_rig {

class VirtualCamera;

enum class CameraStage {
    Body, ///< The camera is placed, and not yet aimed.
    Final ///< It is aimed and shaken.
};

/// Corrects the virtual camera on its own object, while enabled. One extension serves one camera, so it keeps its
/// memory in its own members.
class CameraExtension : public Behaviour {
public:
    /// A negative `delta` means that the camera is snapping: nothing should be smoothed.
    virtual void adjust(VirtualCamera& camera, CameraStage stage, CameraState& state, float delta) = 0;
};

} // namespace camera_rig
