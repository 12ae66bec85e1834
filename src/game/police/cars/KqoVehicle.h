#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Queries.h"

#include <array>

namespace engine {
class RigidBody;
}

namespace KqoTPS::VehicleSystem {

using namespace engine;

/// Whether the vehicle lies on its side or roof. Every check shares one collider slot, so that it allocates nothing.
struct VehicleOverturnCheck {
    Vec3 CheckboxPosition{0, 1.5f, 0};
    Vec3 CheckboxScale{0.4f, 0.3f, 1.5f}; ///< Half sizes.
    LayerMask CheckboxLayerMask = Physics::kDefaultMask;
    bool EnableAntiOverturn = false;
    bool IsOverturned = false;

    void Check(const Transform& vehicle);

    static Static<std::array<Ref<Collider>, 1>> s_NaCaixa;
};

/// A probe that only a wall stops: not a ramp, a kerb or the vehicle itself.
struct VehicleRaycastCheck {
    Vec3 OriginPosition;
    float RayMaxDistance = 1;
    LayerMask RayLayerMask = Physics::kDefaultMask;
    bool IsCollided = false;
    std::optional<RayHit> raycastHit;

    void Check(const Transform& vehicle, Vec3 direction);
};

struct VehicleOverlapBoxCheck {
    Vec3 CheckboxPosition;
    Vec3 CheckboxScale{0.4f, 0.4f, 0.4f};
    LayerMask CheckboxLayerMask = Physics::kDefaultMask;
    bool Collided = false;

    void Check(const Transform& vehicle);
};

/// The base of the on-foot package's vehicles: three raw inputs, their smoothing, and the body's motion.
class KqoVehicle : public Behaviour {
public:
    static constexpr float INPUTS_DEATH_ZONE = 0.1f;

    float Horizontal() const { return _horizontal; }
    void SetHorizontal(float value) { _horizontal = math::clamp(value, -1.f, 1.f); }
    float Vertical() const { return _vertical; }
    void SetVertical(float value) { _vertical = math::clamp(value, -1.f, 1.f); }

    bool IsOn = false;
    bool ControlsEnabled = true;
    bool UsePlayerInputs = true;
    float FinalHorizontal = 0;
    float FinalVertical = 0;
    Vec3 LocalVelocity;
    Vec3 Velocity;
    Ref<engine::RigidBody> RigidBody;
    bool IsGrounded = false;

    /// m/s, negative when rolling backwards.
    float ForwardSpeed() const { return LocalVelocity.z; }

    /// The next smoothed value of an input that chases `target`.
    static float ProcessInput(float target, float current, float riseRate, float fallRate,
                              float deadZone = INPUTS_DEATH_ZONE);
    /// Only while the engine runs.
    void AddForwardAcceleration(float force);
    void AlignVehicleToNormal(Vec3 normal, float speed);
    virtual void UpdatePlayerInputs() {}
    virtual void UpdateCenterOfMass(Vec3 centre);

    void onCreate() { Create(); }
    void onStart() { Begin(); }
    void onPhysicsStep() { Step(); }
    void onUpdate() { Tick(); }

    virtual ~KqoVehicle() = default;

protected:
    KqoVehicle() = default;
    KqoVehicle(const KqoVehicle&) = default;

    virtual void Create();
    virtual void Begin() {}
    virtual void Step() {}
    virtual void Tick();

    float _horizontal = 0;
    float _vertical = 0;
};

} // namespace KqoTPS::VehicleSystem
