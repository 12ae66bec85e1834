// The part of CharacterMotor that makes each frame's move.

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/MoveTowardsAbility.h"
#include "framework/onfoot/camera/CharacterCamera.h"

namespace onfoot {
namespace {

/// How quickly he turns to his heading: a rate a second, and at most so many degrees a second.
constexpr float kTurnRate = 14;
// Degrees a second. It caps the easing of a large turn; planWalk shows how the two limits combine.
constexpr float kFastestTurn = 720;
// Bounds the drop of one frame too: at a delta of 0.02 s he falls at most 1 m.
constexpr float kFastestFall = 50;
/// A fall that gets less than this share of its way is wedged, and he can stand and jump there.
constexpr float kWedgedShare = 0.05f;
/// Longer moves are made in pieces, so that a slow frame cannot skip a stair or a ledge.
constexpr float kLongestStride = 0.25f;

} // namespace

// Clearing m_moveIsDue here makes a second call do nothing until the flag is set again.
void CharacterMotor::move(Vec3 rootTravel, Quat rootTurn) {
    if (!std::exchange(m_moveIsDue, false)) return;
    const float delta = Time::delta();
    followPlatform();
    // Taken after the platform has carried him, so m_velocity holds his own motion and not the
    // platform's.
    const Vec3 start = position();
    const bool scripted = strongestControl() == Control::Scripted;

    m_rootMotion = rootTravel;
    if (scripted) {
        m_walkVelocity = {};
        desiredMovement = rootMotionMoves ? rootTravel : Vec3();
        desiredTurn = rootMotionTurns ? rootTurn : Quat();
    } else {
        planWalk(intent(), delta);
    }
    // Abilities may replace desiredTurn before it is applied and desiredMovement after, so
    // updatePosition already sees this frame's rotation.
    forActiveAbilities([](Ability& each) { each.updateRotation(); });
    transform()->setRotation(rotation() * desiredTurn);
    forActiveAbilities([](Ability& each) { each.updatePosition(); });

    // A scripted move ignores collisions. Counting as grounded keeps air time and fall speed at
    // zero, so he does not drop with stored speed when the script lets go.
    if (scripted) {
        transform()->setPosition(position() + desiredMovement);
        m_grounded = true;
        m_fallSpeed = 0;
    } else {
        moveThroughWorld(delta);
    }
    m_airTime = m_grounded ? 0 : m_airTime + delta;
    m_velocity = (position() - start) / delta;
    rememberPlatform();
}

bool CharacterMotor::isSteeredByPlayer() const {
    return strongestControl() == Control::Free && !isActive<MoveTowardsAbility>();
}

// The order of the Control enumerators is their rank. With no active ability the answer is Free.
Control CharacterMotor::strongestControl() const {
    Control strongest = Control::Free;
    forActiveAbilities([&](Ability& each) { strongest = std::max(strongest, each.control()); });
    return strongest;
}

bool CharacterMotor::facesView() const {
    return camera && (facing == Facing::Camera || camera->view() == CameraView::FirstPerson);
}

Vec3 CharacterMotor::viewForward() const {
    return projectOnPlane(camera ? camera->heading().forward() : rotation().forward(), up());
}

// Rotation keeps the length of the input, so a stick pushed halfway asks for half of the wanted
// speed in planWalk.
Vec3 CharacterMotor::stickDirection() const {
    return Quat::look(viewForward(), up()) * Vec3(m_moveInput.x, 0, m_moveInput.y);
}

MoveIntent CharacterMotor::intent() {
    if (strongestControl() == Control::Rooted) return {};
    MoveIntent wanted{stickDirection(), walkSpeed, facesView() ? viewForward() : stickDirection()};
    // The foremost ability has the last word.
    for (auto each = m_abilities.rbegin(); each != m_abilities.rend(); ++each)
        if (*each && (*each)->isActive()) (*each)->steer(wanted);
    return wanted;
}

void CharacterMotor::planWalk(const MoveIntent& wanted, float delta) {
    const float change = (m_grounded ? acceleration : airAcceleration) * delta;
    // The old velocity is flattened first because up() may have changed since the last frame. With
    // an acceleration of 10 and a delta of 0.02 s, it then changes by at most 0.2.
    m_walkVelocity = moveTowards(projectOnPlane(m_walkVelocity, up()), wanted.direction * wanted.speed, change);
    desiredMovement = m_walkVelocity * delta;

    const Quat current = rotation();
    const Quat upright = Quat::fromTo(current.up(), up()) * current;
    // Without a usable facing he keeps his heading and is only set upright.
    const Quat goal = wanted.facing.length() > kShortestVector ? Quat::look(wanted.facing, up()) : upright;
    const bool turnsAtOnce = camera && camera->view() == CameraView::FirstPerson && isSteeredByPlayer();
    // The exponential makes easing independent of frame rate. At 0.02 s it covers about 24% of the
    // angle: 22 of 90 degrees, which the cap cuts to 14.4.
    const Quat eased =
        rotateTowards(current, slerp(current, goal, 1 - std::exp(-kTurnRate * delta)), kFastestTurn * delta);
    // Relative to the current rotation, because move multiplies it on the right.
    desiredTurn = current.inverse() * (turnsAtOnce ? goal : eased);
}

void CharacterMotor::moveThroughWorld(float delta) {
    if (!collides) {
        m_fallSpeed = usesGravity ? math::min(m_fallSpeed + gravity * delta, kFastestFall) : 0;
        transform()->setPosition(position() + desiredMovement + m_gravityDirection * (m_fallSpeed * delta));
        return;
    }
    Vec3 feet = mover.pushedOut(position());
    // Taken after the push out of obstacles, so that push does not count as walking speed below.
    const Vec3 start = feet;
    // A move of 0.6 m makes three pieces of 0.2 m. Standing still makes one, so the ground is
    // still probed under him.
    const int pieces = math::max(1, math::ceilToInt(desiredMovement.length() / kLongestStride));
    for (int piece = 0; piece < pieces; ++piece) {
        feet = walk(feet, desiredMovement / float(pieces));
        if (!m_grounded) continue;
        // Reaching down by stepHeight keeps him on stairs and descending slopes instead of
        // launching him off each edge. A negative drop lifts him.
        const std::optional<Ground> ground = mover.findGround(feet, mover.stepHeight);
        if (ground && ground->walkable) {
            feet -= up() * ground->drop;
            standOn(*ground);
        } else {
            leaveGround();
        }
    }
    // In the air, speed that a wall took is gone; on the ground he keeps pushing, and so slides along it at full pace.
    if (!m_grounded) m_walkVelocity = clampLength(projectOnPlane(feet - start, up()) / delta, m_walkVelocity.length());
    transform()->setPosition(m_grounded || !usesGravity ? feet : fall(feet, delta));
}

Vec3 CharacterMotor::walk(Vec3 feet, Vec3 motion) const {
    // Gives the level direction pointing away from a slope that is too steep, or nothing where the
    // ground is walkable or absent.
    const auto steepRiseAt = [this](Vec3 place) -> std::optional<Vec3> {
        const std::optional<Ground> ground = mover.findGround(place, 0);
        if (!ground || ground->walkable) return std::nullopt;
        return projectOnPlane(ground->normal, up()).normalized();
    };
    // The floating body would climb any slope; one that is too steep acts as a wall.
    const Vec3 reached = mover.slide(feet, motion, true);
    const std::optional<Vec3> wall = steepRiseAt(reached);
    // Moving away from the slope or along it is allowed. Otherwise the slide starts again from the
    // old feet without the part going in: against a wall direction of (-1, 0, 0), a motion of (1,
    // 0, 1) becomes (0, 0, 1).
    if (!wall || dot(reached - feet, *wall) >= 0) return reached;
    return mover.slide(feet, projectOnPlane(reached - feet, *wall), true);
}

Vec3 CharacterMotor::fall(Vec3 feet, float delta) {
    const float before = m_fallSpeed;
    m_fallSpeed = math::min(m_fallSpeed + gravity * delta, kFastestFall);
    // The mean of the old and new speed. From rest, with gravity 10 and a delta of 0.1 s, the
    // speed becomes 1 and the drop 0.05. A negative drop is a rise.
    const float drop = (before + m_fallSpeed) / 2 * delta;
    Vec3 motion = m_gravityDirection * drop;

    const std::optional<Ground> ground = mover.findGround(feet, math::max(drop, 0));
    if (ground && ground->walkable) {
        const Vec3 onGround = feet - up() * ground->drop;
        if (drop >= 0) {
            standOn(*ground);
            return onGround;
        }
        feet = onGround; // jumping up a slope
    } else if (ground && drop > 0) {
        // Ground too steep to stand on turns the fall along its surface. The second term lifts him
        // out if he is below it: a drop of -0.1 on a 60 degree slope gives 0.05 along the normal.
        motion = projectOnPlane(motion, ground->normal) +
                 ground->normal * math::max(-ground->drop * dot(ground->normal, up()), 0);
    }

    const Vec3 reached = mover.slide(feet, motion, false);
    // Sliding may have taken the feet into a floor that the probe, looking straight down, did not see.
    if (const std::optional<Ground> floor = mover.findGround(reached, 0); floor && floor->walkable && drop > 0) {
        standOn(*floor);
        return reached - up() * floor->drop;
    }
    // For a drop of 0.1 m, less than 0.005 m of progress counts as stopped. A drop of zero never
    // does.
    const bool stopped = math::abs(dot(reached - feet, m_gravityDirection)) < math::abs(drop) * kWedgedShare;
    if (stopped && drop > 0) standOn({});
    // A ceiling ends the rise at once; otherwise he would hang there until gravity had used up the
    // speed.
    if (stopped && drop < 0) m_fallSpeed = 0;
    return reached;
}

// The fall speed is cleared but handed to landed as the impact. The event comes last and only on
// the change from air to ground, so listeners find the new collider and platform in place.
void CharacterMotor::standOn(const Ground& ground) {
    const float impact = std::exchange(m_fallSpeed, 0);
    m_groundCollider = ground.collider;
    if (!m_platformWasSet) {
        const Ref<RigidBody> body = ground.collider ? ground.collider->body() : nullptr;
        m_platform = body ? body->transform() : nullptr;
    }
    if (!std::exchange(m_grounded, true)) landed.raise(impact);
}

void CharacterMotor::leaveGround() {
    m_grounded = false;
    m_groundCollider = nullptr;
    if (!m_platformWasSet) m_platform = nullptr;
}

void CharacterMotor::followPlatform() {
    if (!m_platform) return;
    // A platform found underfoot turns him but does not tilt him; one that was set explicitly,
    // such as a vehicle, passes on its whole rotation.
    const Pose carried = m_platform->pose() * m_poseOnPlatform;
    const Quat upright = Quat::fromTo(carried.rotation.up(), up()) * carried.rotation;
    transform()->setPose(carried.position, m_platformWasSet ? carried.rotation : upright);
}

void CharacterMotor::rememberPlatform() {
    // Recorded at the end of the move, so a platform gained during it has a matching pose before
    // followPlatform first uses it.
    if (m_platform) m_poseOnPlatform = m_platform->pose().inverse() * transform()->pose();
}

} // namespace onfoot
