#pragma once

#include "game/car/Vekt_Component.h"

namespace engine {
class Collider;
} // namespace engine

/// Leans what is drawn of the body with the car's pitch and yaw rates. The physics does not feel it.
class Vekt_BodyTilt : public Vekt_Component {
public:
    static constexpr int kOrder = 10;

    /// Moved under the pivot at the start.
    std::vector<Ref<Transform>> tiltTargets;
    float maxTiltAngle = 7; ///< Degrees of roll; the pitch gets half.
    float forwardTiltMultiplier = 5;
    float sidewaysTiltMultiplier = 5;
    float tiltSmoothSpeed = 5;

    /// The pivot, made on first use.
    Ref<Transform> _tiltRoot();
    /// Moves the car's colliders out of the targets, so that they stay upright. A part with a body keeps its own.
    void TransferCollidersFromTiltTargets();
    void SetLayers();

    void onStart();
    void onUpdate();

private:
    Vec3 _currentTiltEuler;
    Ref<Transform> _tiltRootInstance;
};
