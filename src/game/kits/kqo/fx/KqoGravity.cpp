/*
 * Finds the colliders in a sphere, pushes their rigid bodies along the line from the centre and,
 * on request, turns those bodies upright. The colliders and their count go back to the caller, who
 * can pass them on to the character alignment so that no second overlap query is needed. The force
 * and direction formulas stand apart as pure functions.
 */
#include "game/kits/kqo/fx/KqoGravity.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/kits/kqo/core/KqoCharacterBrain.h"

#include <algorithm>

namespace KqoTPS::GravitySwitchSystem {

namespace {
constexpr float kOnCentre = 1e-5f;
}

Vec3 KqoGravity::AwayFromCentre(Vec3 centre, Vec3 point) {
    const Vec3 offset = point - centre;
    const float d = offset.length();
    return d > kOnCentre ? offset / d : Vec3{};
}

Vec3 KqoGravity::PointForce(Vec3 centre, Vec3 point, float mass, float Radious, float GravityForce, float deltaTime) {
    const float d = (point - centre).length();
    // At the centre the direction is zero and the fall-off infinite: no force rather than a NaN.
    if (d <= kOnCentre || Radious <= 0) return {};
    const Vec3 n = (point - centre) / d;
    // Falls off with the distance, not its square, and grows with mass, so light and heavy bodies
    // accelerate alike. Mass 2 at distance 5, radius 10, force 9.8 and a step of 0.02 give 2 / 50
    // * 19.6 = 0.784.
    return n * (mass / (d * Radious)) * (GravityForce * 100 * deltaTime);
}

int KqoGravity::SimulateGravityPoint(Vec3 GravityCenterPosition, std::span<Ref<Collider>> colliders, float Radious,
                                     float GravityForce, bool AlignRigidBodies, float DistanceToStopAligning,
                                     float AlignForce, std::span<const std::string> tagsToIgnore) {
    // Written as a negated comparison so that a NaN radius is turned away too.
    if (!(Radious > 0) || !GravityCenterPosition.isFinite()) return 0;
    const int count = Physics::overlap(Probe::sphere(GravityCenterPosition, Radious), colliders, Layers::kAll);
    const float dt = Time::delta();
    for (int i = 0; i < count; ++i) {
        const Ref<Collider>& collider = colliders[i];
        if (!collider) continue;
        // Tagged colliders are passed over, pull and all.
        if (std::find(tagsToIgnore.begin(), tagsToIgnore.end(), collider->object()->tag()) != tagsToIgnore.end())
            continue;
        const Ref<RigidBody> body = collider->body();
        if (!body) continue;
        const Vec3 p = body->position();
        const float d = (p - GravityCenterPosition).length();
        const Vec3 force = PointForce(GravityCenterPosition, p, body->mass(), Radious, GravityForce, dt);
        if (force.isFinite()) body->addForce(force);
        // Only bodies beyond the stop distance are turned; the second test guards the division
        // when that distance is 0.
        if (AlignRigidBodies && d > DistanceToStopAligning && d > kOnCentre) {
            const Vec3 n = (p - GravityCenterPosition) / d;
            const Quat rotation = body->rotation();
            // The shortest turn that brings the body's up onto the outward direction, applied on
            // top of its present rotation, so its heading is disturbed as little as possible.
            const Quat upright = Quat::fromTo(rotation * Vec3::up(), n) * rotation;
            // Mass 1 at distance 7, radius 10, AlignForce 35 and a step of 0.02 give 0.01, one
            // hundredth of the way per frame; heavier or nearer bodies turn faster.
            const float t = (body->mass() / (d * Radious)) * AlignForce * dt;
            body->setRotation(lerp(rotation, upright, t));
        }
    }
    // Counts skipped colliders as well, so it is the filled length of the buffer, not the number
    // of bodies pushed.
    return count;
}

void KqoGravity::AlignKqoTPSCharacterUpOrientation(Vec3 GravityCenterPosition, std::span<const Ref<Collider>> colliders,
                                                   float distance) {
    for (const Ref<Collider>& collider : colliders) {
        if (!collider) continue;
        // Looks on the collider's own object only, so a collider on a child of the character does
        // not turn it.
        const Ref<CharacterBrain::KqoCharacterBrain> brain =
            collider->object()->get<CharacterBrain::KqoCharacterBrain>();
        if (!brain) continue;
        const Vec3 at = collider->transform()->position();
        if ((at - GravityCenterPosition).length() < distance)
            brain->UpDirection = AwayFromCentre(GravityCenterPosition, at);
    }
}

} // namespace KqoTPS::GravitySwitchSystem
