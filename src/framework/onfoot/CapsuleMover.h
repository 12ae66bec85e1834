#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Queries.h"

namespace onfoot {

/// What a character stands on.
struct Ground {
    /// From the feet down to it; negative when it is above them, as on the next stair.
    float drop = 0;
    Vec3 normal = Vec3::up();
    Ref<Collider> collider;
    bool walkable = false;
};

/// Moves an upright body through the world by queries alone. The solid part is a capsule that floats a step's height
/// above the feet, so kerbs, stairs and bumps never stop it; a thinner probe below finds the ground.
class CapsuleMover {
public:
    float radius = 0.3f;
    float height = 1.85f;
    float stepHeight = 0.4f;
    /// Degrees.
    float steepestSlope = 50;
    LayerMask solidLayers = Physics::kDefaultMask;
    Vec3 up = Vec3::up();
    /// Colliders at or below it are never obstacles.
    Ref<Transform> owner;
    std::vector<Ref<Collider>> ignored;

    /// Where the feet end up after `motion`, sliding along whatever is in the way. With `staysLevel` slanted obstacles
    /// act as upright walls.
    Vec3 slide(Vec3 feet, Vec3 motion, bool staysLevel) const;
    /// The nearest place where the body is inside nothing.
    Vec3 pushedOut(Vec3 feet) const;
    /// The ground between a step above the feet and `reach` below them.
    std::optional<Ground> findGround(Vec3 feet, float reach) const;
    bool hasHeadroom(Vec3 feet, float wantedHeight) const;

    /// The first obstacle that a moving probe meets, leaving out those it starts in.
    std::optional<RayHit> sweep(const Probe& probe, Vec3 direction, float distance) const;

private:
    Probe bodyAt(Vec3 feet) const;
    bool isObstacle(const Ref<Collider>& collider) const;
    Vec3 surfaceNormal(const RayHit& hit, Vec3 feet) const;
};

} // namespace onfoot
