#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/kits/pelvra/Singleton.h"

namespace Pelvra::Camera {

/// The kit's orbiting third-person camera: a rig that follows its target, a yaw and a pitch pivot, and the camera
/// pushed back behind them, moved to a shoulder and pulled in before walls.
class CameraCore : public Core::Helpers::Singleton<CameraCore> {
public:
    static constexpr const char* kVersion = "0.1.0";

    Ref<engine::Camera> cameraObject;
    Ref<Transform> target;
    /// x the shoulder's sideways offset, y the height above the target.
    Vec2 targetOffset{0.5f, 1.5f};
    Vec2 targetOffsetModifer{0, 0};
    Vec2 currentOffset{0, 0};
    float targetDistance = 2;
    bool smoothCamera = false;
    float smoothCameraRate = 3;
    LayerMask collisionLayers = 0;
    /// Taken off the distance: aiming brings the camera in, swimming pushes it out.
    float targetDistanceModifier = 0;
    Vec3 targetPositionModifier;
    /// The local rotation the camera eases towards; all zero leaves it alone.
    Quat targetRotationModifier{0, 0, 0, 0};
    /// The yaw pivot, then the pitch pivot.
    std::array<Ref<Transform>, 2> cameraPivot;
    bool useTargetOffset = false;
    float currentCamDistance = 2;
    float cameraXAxis = 0;
    float cameraZAxis = 0;
    float cameraZClamp = 0;

    void SetCameraX(float xAxis) { cameraXAxis += xAxis; }
    void SetCameraZ(float zAxis) { cameraZAxis += zAxis; }
    void SetTarget(Ref<Transform> targetTransform) { target = std::move(targetTransform); }
    Ref<Transform> GetTarget() const { return target; }
    void SetTargetDistanceModifier(float modifier) { targetDistanceModifier = modifier; }
    void SetTargetOffsetModifier(float modifier_x, float modifier_y) { targetOffsetModifer = {modifier_x, modifier_y}; }

    void onStart();
    void onPhysicsStep();
};

} // namespace Pelvra::Camera
