#pragma once

// Everything that most callers need. Joints, wheels and mesh colliders have their own headers.

#include "engine/core/Event.h"
#include "engine/core/Static.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Queries.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::Physics {

/// Adds the simulation to the loop.
void install();

Vec3 gravity();
void setGravity(Vec3 gravity);

/// The layer matrix, for contacts, triggers and wheels. Queries use their own masks. At first all layers collide.
bool layersCollide(int layer, int otherLayer);
void setLayersCollide(int layer, int otherLayer, bool collide);
/// The layers that this one collides with.
LayerMask collidingLayers(int layer);

/// Lets two colliders pass through each other, for as long as both exist. Null is ignored.
void setIgnored(Collider* collider, Collider* other, bool ignored = true);
bool isIgnored(const Collider* collider, const Collider* other);

/// Takes in the transforms that moved. Steps and queries do this by themselves.
void sync();

/// Raised inside the step for each contact of a collider that filters its contacts. A listener may read the scene
/// and drop the contact, and must change nothing else.
extern Static<Event<PendingContact&>> contactFilter;

} // namespace engine::Physics
