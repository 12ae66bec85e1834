#pragma once

#include "engine/Prelude.h"

#include <array>
#include <span>

namespace KqoTPS::GravitySwitchSystem {

/// A small round world: each frame it pulls or pushes the bodies within its radius along the line through its centre
/// and turns the up of the package's characters near it away from the centre, so that they walk round it.
class GravitySphere : public Behaviour {
public:
    static constexpr int kOrder = 8; // before the brains read their up
    /// The most colliders one frame weighs; more are left alone that frame.
    static constexpr int kMaxColliders = 64;

    bool Activated = false;
    float Radious = 10;
    /// Positive pushes outwards, negative pulls in.
    float Force = 9.8f;
    bool AlignRigidbodies = false;
    float AlignForce = 35;
    float DistanceToStopAligning = 5;
    bool AlignKqoTPSCharacters = false;

    /// The sphere's pass around a centre, without tags to ignore; nothing of the package calls them.
    static void Change(Vec3 centre, float Radious, float GravityForce, bool AlignRigidBodies,
                       float DistanceToStopAligning, float AlignForce);
    static int Change(Vec3 centre, std::span<Ref<Collider>> colliders, float Radious, float GravityForce,
                      bool AlignRigidBodies, float DistanceToStopAligning, float AlignForce);

    void onUpdate();

private:
    Transient<std::array<Ref<Collider>, kMaxColliders>> m_Found;
};

} // namespace KqoTPS::GravitySwitchSystem
