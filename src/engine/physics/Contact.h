#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

#include <span>

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

struct ContactPoint {
    Vec3 point;
    Vec3 normal;          ///< From the other collider towards ours: on the ground it points up.
    float separation = 0; ///< Negative when sunk in.
};

/// Two colliders touching, as seen from one of them. It is sent to the object of the collider's body, or to the
/// collider's own when it has none, and only when one of the two bodies is dynamic.
struct Contact {
    Ref<Collider> ownCollider;
    Ref<Collider> otherCollider;
    Ref<RigidBody> otherBody;     ///< Null for the static world.
    Ref<SceneObject> otherObject; ///< The other body's object, or the other collider's when it has no body.
    Vec3 relativeVelocity;        ///< The other body's less ours, before the contact acted.
    Vec3 impulse;                 ///< N·s along the normals that the solver gave us in this step.
    /// Those that took the most of the impulse come first; none when the contact ends. Valid only during the hook.
    std::span<const ContactPoint> points;
};

/// A contact about to be solved; see Physics::contactFilter.
struct PendingContact {
    Ref<Collider> collider;
    Ref<Collider> otherCollider;
    Ref<RigidBody> body;
    Ref<RigidBody> otherBody;
    bool dropped = false; ///< Set it and the two pass through each other in this step, with no hooks.
};

} // namespace engine
