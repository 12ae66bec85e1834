#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Physics.h"

namespace Pelvra::Weapon {

/// What a projectile-mode weapon launches, such as a rocket: it drives itself forward and bursts on its first contact,
/// hurting, knocking down and pushing every body within its radius.
class ProjectileBase : public Behaviour {
public:
    enum class DoForce { AtStart = 0, InPhysicsStep = 1 };

    /// Along its forward axis, m/s².
    float force = 2000;
    DoForce addForce = DoForce::AtStart;
    Ref<RigidBody> rb;
    int damage = 70;
    float explosionForce = 1000;
    float explosionRadius = 30;
    /// Made where it bursts.
    Ref<SceneObject> particle;
    /// Set free on the burst, to fade by itself.
    Ref<Transform> trail;

    /// The most colliders a burst reaches.
    static constexpr int kMaxColliders = 50;
    /// One that meets nothing, fired at the sky, goes quietly after this long; its burst's effect after its own.
    static constexpr float kLifetime = 12, kEffectSeconds = 8, kTrailSeconds = 3;

    /// A root this far away or nearer takes the whole damage: the distance in whole metres, never below 1.
    static int DamageAt(int damage, float metres);

    void onCreate();
    void onStart();
    void onPhysicsStep();
    void onContactBegin(const Contact& contact);

private:
    void Explode();

    bool m_burst = false;
};

/// The object of a character's parts that carries its core: the nearest such ancestor, else the root.
Ref<Transform> characterRoot(Transform& part);

/// Pushes a body away from a burst at `centre`: full at the centre, nothing at `radius`; a body at the very centre
/// goes straight up.
void explosionPush(RigidBody& body, float force, Vec3 centre, float radius);

} // namespace Pelvra::Weapon
