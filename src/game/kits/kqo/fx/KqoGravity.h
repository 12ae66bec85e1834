#pragma once

#include "engine/Prelude.h"

#include <span>
#include <string>

namespace KqoTPS::GravitySwitchSystem {

/// The pull of a small round world: pushes the bodies inside a radius along the line through its centre and turns the
/// package's characters' up away from it.
class KqoGravity {
public:
    /// Pushes every body within `Radious` of the centre, outwards for a positive force; a body at the centre itself
    /// gets nothing. Writes the colliders found into `colliders` and returns how many (the buffer bounds them).
    static int SimulateGravityPoint(Vec3 GravityCenterPosition, std::span<Ref<Collider>> colliders, float Radious,
                                    float GravityForce, bool AlignRigidBodies, float DistanceToStopAligning,
                                    float AlignForce, std::span<const std::string> tagsToIgnore = {});
    /// Sets the up of each character among the colliders nearer than `distance` to the centre.
    static void AlignKqoTPSCharacterUpOrientation(Vec3 GravityCenterPosition, std::span<const Ref<Collider>> colliders,
                                                  float distance);

    /// The unit direction from the centre, or zero when the point sits on it.
    static Vec3 AwayFromCentre(Vec3 centre, Vec3 point);
    /// The force, in newtons, on a body of that mass at that point.
    static Vec3 PointForce(Vec3 centre, Vec3 point, float mass, float Radious, float GravityForce, float deltaTime);
};

} // namespace KqoTPS::GravitySwitchSystem
