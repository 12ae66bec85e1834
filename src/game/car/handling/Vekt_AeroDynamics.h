#pragma once

#include "game/car/Vekt_Component.h"

namespace engine {
class RigidBody;
} // namespace engine

/// Places the centre of mass, applies downforce, drag and rolling resistance, and rights an overturned car.
/// Its object sits at the car's origin.
class Vekt_AeroDynamics : public Vekt_Component {
public:
    static constexpr int kOrder = -3;
    static constexpr float MinInertiaComponent = 0.0001f;

    enum class InertiaTensorMode { Multiplier, AbsoluteOverride };

    float downForce = 10;       ///< 1 is 0.15 N for each (m/s)².
    float airResistance = 10;   ///< 1 is 0.025 N for each (m/s)².
    float wheelResistance = 10; ///< 1 is 20 N.
    bool ignoreRigidbodyDragOnAccelerate = false;
    bool dynamicCOM = false; ///< The body follows the marker in every step.

    bool overrideInertiaTensor = false;
    InertiaTensorMode inertiaTensorMode = InertiaTensorMode::Multiplier;
    Vec3 inertiaTensorScale = Vec3::one();
    Vec3 inertiaTensorAbsolute{2000, 2030, 400};
    Vec3 lastAutoInertiaTensor = Vec3::one();
    Vec3 lastAppliedInertiaTensor = Vec3::one();

    bool autoReset = true;
    float autoResetTime = 3; ///< Seconds on its side, added up over every time it lay there.

    /// The marker of the centre of mass: the child "COM", made when missing.
    Ref<Transform> COM();
    void SetCOM(Ref<Transform> marker) { com = marker; }
    /// On the centre line, at 30 % of the car's height.
    void RecalculateCOM();
    void SetCOMOffset(Vec3 offset);
    void RecomputeInertia();
    static Vec3 ClampInertia(Vec3 moments);
    void CheckUpsideDown();
    /// While assembling a car.
    void Reset() { RecalculateCOM(); }

    void Reload() override { autoResetTimer = 0; }
    void onStart();
    void onPhysicsStep();

private:
    Ref<RigidBody> Body();
    void ApplyCOM();
    Vec3 OverriddenInertia(Vec3 automatic) const;
    void ApplyForces(Vekt_CarController& car, RigidBody& body);

    Ref<Transform> com;
    float autoResetTimer = 0;
    std::optional<float> defaultDrag;
};
