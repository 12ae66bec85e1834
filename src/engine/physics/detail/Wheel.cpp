#include "engine/physics/detail/Wheel.h"

#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/World.h"

#include <cmath>

namespace engine::physics {
namespace {

constexpr int kIterations = 3;

/// Reported slip for each unit of real slip. A curve that peaks at 0.4 then does so where a road tyre does: at 13 %
/// of wheelspin, or at 11° of sliding.
constexpr btScalar kForwardSlipScale = 3;
constexpr btScalar kSidewaysSlipScale = 2;
/// Slip is sliding over speed; below this speed the division would blow up every small shudder.
constexpr btScalar kSlipReferenceSpeed = 3;
/// Below this speed a tyre hardens, until at rest it holds without slipping at all.
constexpr btScalar kFullySoftSpeed = 1;
/// The share of its grip that a tyre keeps in one direction while it slides in the other.
constexpr btScalar kGripWhileSliding = 0.6;
constexpr btScalar kTinySlip = 1e-4;

/// Steeper ground than this, against the suspension, is a wall.
constexpr btScalar kLeastUprightness = 0.3;
/// Ground less upright than this may be only the bevel of a kerb.
constexpr btScalar kBevelUprightness = 0.99;
/// A bottomed-out wheel lifts the body by this share of the overshoot in each step, up to a speed.
constexpr btScalar kBumpStopRecovery = 0.3;
constexpr btScalar kMaxBumpStopSpeed = 1;

constexpr btScalar kMaxSpin = 600;
constexpr btScalar kRestingSpin = 0.5;
constexpr btScalar kSmallestRadius = 0.01;
constexpr btScalar kSmallestMass = 0.1;
constexpr btScalar kScaleNoise = 1e-4;
constexpr btScalar kSmallestGive = 1e-9;
/// Keeps the weight sharing solvable when all wheels are in a line, in m².
constexpr btScalar kSpreadFloor = 1e-4;

// The tyre's sums run three times in each sub-step of every wheel: called, rather than inlined, they cost a third more.

/// 1 up to the curve's peak, falling to kGripWhileSliding at its asymptote.
[[gnu::always_inline]] inline btScalar gripLeftBy(const FrictionCurve& curve, btScalar slip) {
    // Up to the peak the lerp below gives exactly 1: most of a ride's slips stay there.
    if (std::abs(slip) <= curve.extremumSlip) return 1;
    const btScalar span = std::max<btScalar>(curve.asymptoteSlip - curve.extremumSlip, kTinySlip);
    return std::lerp(1.0, kGripWhileSliding, std::clamp((std::abs(slip) - curve.extremumSlip) / span, 0.0, 1.0));
}

/// The sliding speed that the tyre allows for each N·s, along the chord of the curve to the present slip.
[[gnu::always_inline]] inline btScalar compliance(const FrictionCurve& curve, btScalar slip, btScalar slipPerSpeed,
                                                  btScalar loadImpulse) {
    const btScalar size = std::max(std::abs(slip), kTinySlip);
    const btScalar impulsePerSpeed = loadImpulse * curve.grip(float(size)) / size * slipPerSpeed;
    return 1 / std::max(impulsePerSpeed, kSmallestGive);
}

[[gnu::always_inline]] inline btScalar peakImpulse(const FrictionCurve& curve, btScalar loadImpulse) {
    return loadImpulse * std::max(curve.extremumValue, curve.asymptoteValue) * curve.stiffness;
}

} // namespace

void Wheel::Row::aim(const Body& body, const btVector3& direction, const btVector3& arm,
                     const btVector3& groundVelocity) {
    axis = direction;
    lever = arm.cross(direction);
    response = body.response(axis, lever);
    give = std::max(axis.dot(response.linear) + lever.dot(response.angular), kSmallestGive);
    groundSpeed = axis.dot(groundVelocity);
}

void Wheel::shareWeight(Body& body) {
    if (body.wheels.empty()) return;
    const btScalar count = btScalar(body.wheels.size());
    btVector3 middle(0, 0, 0);
    for (const Wheel* wheel : body.wheels) middle += wheel->m_mount.getOrigin() / count;

    // The most even shares whose moments about the centre of mass cancel vary linearly across the floor plan.
    btScalar xx = kSpreadFloor, xz = 0, zz = kSpreadFloor;
    for (const Wheel* wheel : body.wheels) {
        const btVector3 offset = wheel->m_mount.getOrigin() - middle;
        xx += offset.x() * offset.x();
        xz += offset.x() * offset.z();
        zz += offset.z() * offset.z();
    }
    const btVector3 lean = body.massFrame().getOrigin() - middle;
    const btVector3 slope =
        btVector3(lean.x() * zz - lean.z() * xz, 0, lean.z() * xx - lean.x() * xz) / (xx * zz - xz * xz);

    btScalar total = 0;
    for (Wheel* wheel : body.wheels) {
        wheel->m_sprungMass = std::max(0.0, 1 / count + slope.dot(wheel->m_mount.getOrigin() - middle));
        total += wheel->m_sprungMass;
    }
    for (Wheel* wheel : body.wheels) wheel->m_sprungMass *= body.settings().mass / total;
}

void Wheel::solve(Body& body, const World& world, btScalar seconds) {
    const BodySettings& settings = body.settings();
    Motion motion = body.motionAtStepStart();
    const bool isSlow = motion.linear.length() < settings.wheelSubStepSpeed;
    const int subSteps = isSlow ? settings.wheelSubStepsBelow : settings.wheelSubStepsAbove;
    const btScalar subStep = seconds / subSteps;
    const btScalar gravity = world.gravity.length();

    // The other forces are handed out again bit by bit, so that a car at rest is in balance in every sub-step.
    const Motion pushed = body.motion();
    const Motion share{(pushed.linear - motion.linear) / subSteps, (pushed.angular - motion.angular) / subSteps};

    Aabb rays{body.pose().getOrigin(), body.pose().getOrigin()};
    for (Wheel* wheel : body.wheels) {
        wheel->place();
        rays.include(wheel->m_ray.origin);
        rays.include(wheel->m_ray.at(wheel->m_ray.length));
    }
    world.gatherGroundNear(body, rays);
    for (Wheel* wheel : body.wheels) {
        wheel->findGround(world);
        wheel->beginStep(gravity, subStep);
    }
    for (int step = 0; step < subSteps; ++step) {
        motion.linear += share.linear;
        motion.angular += share.angular;
        for (Wheel* wheel : body.wheels) wheel->beginSubStep(motion, seconds);
        for (int iteration = 0; iteration < kIterations; ++iteration) {
            for (Wheel* wheel : body.wheels)
                if (wheel->m_hit) wheel->solveSuspension(motion);
            for (Wheel* wheel : body.wheels)
                if (wheel->m_hit) wheel->solveTyre(motion);
        }
        for (Wheel* wheel : body.wheels) wheel->endSubStep(motion, subStep);
    }
    for (Wheel* wheel : body.wheels) wheel->report(motion, subStep);
    body.setMotion(motion);
}

bool Wheel::place(const btTransform& mount, btScalar scale) {
    const bool changed = !(mount == m_mount) || std::abs(scale - m_scale) > kScaleNoise;
    m_mount = mount;
    m_scale = scale;
    return changed;
}

btTransform Wheel::hubPose(btScalar secondsBack) const {
    const btScalar extension = std::clamp(m_extension.value_or(restExtension()), 0.0, travel());
    const btQuaternion rolled({1, 0, 0}, m_angle - m_spin * secondsBack);
    return btTransform(steering() * rolled, {0, -extension, 0});
}

bool Wheel::isBusy() const {
    return std::abs(m_spin) > kRestingSpin || std::abs(m_settings.motorTorque) > m_settings.brakeTorque;
}

void Wheel::stop() {
    m_spin = 0;
    if (m_hit) m_hit->forwardSlip = m_hit->sidewaysSlip = 0;
}

void Wheel::reset() {
    m_spin = 0;
    m_hit.reset();
    m_extension.reset();
    m_normal = m_forward = m_sideways = {};
}

btScalar Wheel::radius() const {
    return std::max(m_settings.radius * m_scale, kSmallestRadius);
}

btScalar Wheel::spinInertia() const {
    return std::max<btScalar>(m_settings.mass, kSmallestMass) * radius() * radius() / 2;
}

btQuaternion Wheel::steering() const {
    return {{0, 1, 0}, btRadians(m_settings.steerAngle)};
}

/// A slope shorter than the tyre's radius is a step. Taken for a ramp, it would throw a fast car into the air.
btVector3 Wheel::rollingNormal(const World& world, Path ray, const btVector3& normal) const {
    const btVector3 up = -ray.direction;
    const btScalar uprightness = normal.dot(up);
    if (uprightness > kBevelUprightness) return normal;
    ray.origin += (up * uprightness - normal).normalized() * radius();
    const std::optional<ShapeHit> uphill = world.groundUnder(*this, ray);
    return uphill && uphill->normal.dot(up) > uprightness ? uphill->normal : normal;
}

void Wheel::place() {
    m_radius = radius();
    m_spinInertia = spinInertia();
    m_placed = body->pose() * m_mount;
    const btVector3 up = m_placed.getBasis().getColumn(1);
    // From the top of the tyre, so that a kerb higher than the hub is still found.
    m_ray = {m_placed.getOrigin() + up * m_radius, -up, 2 * m_radius + travel()};
}

void Wheel::findGround(const World& world) {
    const btTransform& mount = m_placed;
    const btVector3 up = mount.getBasis().getColumn(1);
    const Path& ray = m_ray;
    const std::optional<ShapeHit> ground = world.groundUnder(*this, ray);
    if (!ground || ground->normal.dot(up) < kLeastUprightness) {
        m_hit.reset();
        m_extension = travel();
        m_normal.impulse = m_forward.impulse = m_sideways.impulse = 0;
        return;
    }

    const btVector3 normal = rollingNormal(world, ray, ground->normal);
    m_uprightness = normal.dot(up);
    m_extension = ground->distance - 2 * radius();

    const btVector3 axle = mount.getBasis() * quatRotate(steering(), {1, 0, 0});
    const btVector3 forward = axle.cross(normal).normalized();
    const btVector3 sideways = normal.cross(forward);
    const btVector3 arm = ground->point + up * (m_settings.forceHeight * m_scale) - body->center();
    const Body* floor = ground->shape->body;
    const btVector3 groundVelocity = floor ? floor->velocityAtStepStart(ground->point) : btVector3(0, 0, 0);
    m_normal.aim(*body, normal, arm, groundVelocity);
    m_forward.aim(*body, forward, arm, groundVelocity);
    m_sideways.aim(*body, sideways, arm, groundVelocity);
    m_hit = {ground->shape->owner, toEngine(ground->point), toEngine(normal), toEngine(forward), toEngine(sideways)};
}

void Wheel::beginStep(btScalar gravity, btScalar seconds) {
    m_motorImpulse = m_settings.motorTorque * seconds;
    m_spinDivisor = m_spinInertia + m_settings.spinDamping * seconds;
    m_maxBraking = m_settings.brakeTorque * seconds;
    // The last sub-step's forces are the best first guess, for as long as the sub-steps now are.
    if (m_subStepSeconds > 0 && m_subStepSeconds != seconds)
        for (Row* row : {&m_normal, &m_forward, &m_sideways}) row->impulse *= seconds / m_subStepSeconds;
    m_subStepSeconds = seconds;
    if (!m_hit) return;

    // The ground and so the rows hold still through the step.
    const Suspension& suspension = m_settings.suspension;
    m_weight = m_sprungMass * gravity;
    m_restExtension = restExtension();
    m_resistance = seconds * (suspension.spring * seconds + suspension.damper) / m_uprightness;
    m_springShare = 1 + m_resistance * m_normal.give;
}

void Wheel::beginSubStep(Motion& motion, btScalar stepSeconds) {
    const btScalar seconds = m_subStepSeconds;
    m_unopposedSpin = std::clamp((m_spin * m_spinInertia + m_motorImpulse) / m_spinDivisor, -kMaxSpin, kMaxSpin);
    if (!m_hit) {
        const btScalar braking = m_maxBraking / m_spinInertia;
        m_spin = m_unopposedSpin - std::clamp(m_unopposedSpin, -braking, braking);
    }
    for (const Row* row : {&m_normal, &m_forward, &m_sideways}) row->push(motion, row->impulse);
    if (!m_hit) return;

    // The hub's travel moves only between sub-steps.
    const btScalar extension = *m_extension;
    const btScalar force = m_weight + m_settings.suspension.spring * (m_restExtension - std::max(extension, 0.0));
    m_springImpulse = force * seconds;
    m_leastRising = extension > 0 ? -extension * m_uprightness / seconds
                                  : std::min(-extension * kBumpStopRecovery / stepSeconds, kMaxBumpStopSpeed);
}

void Wheel::solveSuspension(Motion& motion) {
    const btScalar rising = m_normal.freeSpeed(motion);
    const btScalar spring = (m_springImpulse - m_resistance * rising) / m_springShare;
    const bool canRise = m_normal.give > kSmallestGive;
    const btScalar bumpStop = canRise ? (m_leastRising - rising) / m_normal.give : 0;
    m_normal.setImpulse(motion, std::max({spring, bumpStop, 0.0}));
}

[[gnu::always_inline]] inline Wheel::Slip Wheel::slip(const Motion& motion) const {
    const btScalar ahead = m_forward.speed(motion);
    const btScalar aside = m_sideways.speed(motion);
    const btScalar tread = m_spin * m_radius;
    const btScalar rolling = std::max(std::abs(ahead), std::abs(tread));
    const btScalar forwardPerSpeed = kForwardSlipScale / std::max(rolling, kSlipReferenceSpeed);
    const btScalar sidewaysPerSpeed = kSidewaysSlipScale / std::max(std::abs(ahead), kSlipReferenceSpeed);
    return {ahead,
            (tread - ahead) * forwardPerSpeed,
            aside * sidewaysPerSpeed,
            forwardPerSpeed,
            sidewaysPerSpeed,
            std::min(std::max(rolling, std::abs(aside)) / kFullySoftSpeed, 1.0)};
}

void Wheel::solveTyre(Motion& motion) {
    const FrictionCurve& along = m_settings.forwardFriction;
    const FrictionCurve& across = m_settings.sidewaysFriction;
    const Slip now = slip(motion);

    const btScalar forwardLoad = m_normal.impulse * gripLeftBy(across, now.sideways);
    solveRolling(motion, now.ahead, now.softness * compliance(along, now.forward, now.forwardPerSpeed, forwardLoad),
                 peakImpulse(along, forwardLoad));

    const btScalar sidewaysLoad = m_normal.impulse * gripLeftBy(along, now.forward);
    const btScalar yield = now.softness * compliance(across, now.sideways, now.sidewaysPerSpeed, sidewaysLoad);
    const btScalar peak = peakImpulse(across, sidewaysLoad);
    m_sideways.setImpulse(motion, std::clamp(-m_sideways.freeSpeed(motion) / (m_sideways.give + yield), -peak, peak));
}

/// Brake and tyre are solved together: taken in turns, the light wheel would never hold the heavy car.
[[gnu::always_inline]] inline void Wheel::solveRolling(Motion& motion, btScalar speed, btScalar compliance,
                                                       btScalar maxImpulse) {
    const btScalar inertia = m_spinInertia;
    const btScalar arm = m_radius;
    const btScalar ahead = m_forward.freeOf(speed);
    const btScalar maxBraking = m_maxBraking;

    btScalar impulse = std::clamp(-ahead / (m_forward.give + compliance), -maxImpulse, maxImpulse);
    const btScalar brakingToLock = impulse * arm - m_unopposedSpin * inertia;
    m_spin = 0;
    if (std::abs(brakingToLock) > maxBraking) {
        const btScalar braked = m_unopposedSpin + std::copysign(maxBraking, brakingToLock) / inertia;
        const btScalar give = m_forward.give + arm * arm / inertia + compliance;
        impulse = std::clamp((braked * arm - ahead) / give, -maxImpulse, maxImpulse);
        m_spin = braked - impulse * arm / inertia;
    }
    m_forward.setImpulse(motion, impulse);
}

void Wheel::endSubStep(const Motion& motion, btScalar seconds) {
    // Within a turn the remainder is the angle itself.
    const btScalar angle = m_angle + m_spin * seconds;
    m_angle = std::abs(angle) < SIMD_2_PI ? angle : std::fmod(angle, SIMD_2_PI);
    if (m_hit) *m_extension += m_normal.speed(motion) / m_uprightness * seconds;
}

void Wheel::report(const Motion& motion, btScalar subStepSeconds) {
    if (!m_hit) return;
    const Slip now = slip(motion);
    m_hit->force = float(m_normal.impulse / subStepSeconds);
    m_hit->forwardSlip = float(std::clamp(now.forward, -1.0, 1.0));
    m_hit->sidewaysSlip = float(std::clamp(now.sideways, -1.0, 1.0));
}

} // namespace engine::physics
