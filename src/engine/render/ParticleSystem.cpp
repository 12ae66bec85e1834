/*
 * Simulates particles on the processor and turns the live ones into one mesh of quads facing a
 * viewpoint or lying flat. The late update drives step(), which measures the object's travel,
 * moves and retires the living, then lets the rate and the bursts give birth. Births by rate, by
 * burst and by hand all draw their values in newParticle(). Places and velocities stay in
 * simulation space, which is the world's or the object's, until bounds() and collectDraws() carry
 * them into the world. The playback state decides whether a step emits; the living move on
 * whatever it says.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Quality.h"
#include "engine/render/detail/BoundsUnion.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr Vec3 kGravity(0, -9.81f, 0);
constexpr float kLongestStep = 1.0f / 30;
// A looping system with a duration of 0 would otherwise never get out of the loop in
// advanceCycle().
constexpr float kShortestCycle = 0.01f;
/// Further than this in one frame the object was put somewhere else, and did not travel.
constexpr float kLongestTravel = 20;

/// A particle's quad: its centre and its two half sides.
struct Quad {
    Vec3 center;
    Vec3 alongU;
    Vec3 alongV;
};

// Turns both half sides within the plane of `right` and `up`. A roll of 90 lays U along -up and V
// along right, so a positive roll goes clockwise as seen.
Quad rolledQuad(Vec3 center, Vec3 right, Vec3 up, float size, float roll) {
    const float cosine = math::cosDeg(roll) * size / 2;
    const float sine = math::sinDeg(roll) * size / 2;
    return {center, right * cosine - up * sine, up * cosine + right * sine};
}

/// The particle is at the head of its streak.
Quad stretchedQuad(Vec3 head, Vec3 velocity, const Viewpoint& viewpoint, float size, float length) {
    // A particle almost at rest has no direction to normalize, so its streak stands upright in the
    // view.
    const Vec3 heading = velocity.lengthSquared() > kShortestVector ? velocity.normalized() : viewpoint.up;
    // Square to both the line of sight and the heading, so the streak turns about its own length
    // to show its width to the viewer.
    const Vec3 across = cross(head - viewpoint.position, heading).normalized();
    return {head - heading * (length / 2), heading * (length / 2), across * (size / 2)};
}

/// How far above its ground a corner stands, in the shares of the fade that `softGround` gives: the drawing takes its
/// fourth number along the quad and fades what lies under 1. Quads are flat, so the height runs straight across them.
struct Settling {
    float ground = -math::kMaxFloat;
    float fade = 0;
};

/// So far above any ground that nothing fades, and small enough to carry across a quad without losing precision.
constexpr float kUnsettled = 1000;

// Fills either `uvs` or `wideUvs`, so all quads of one mesh must agree on having a settling.
// collectDraws() decides it by `softGround`, which is the same for the whole system.
void addQuad(MeshData& data, const Quad& quad, Color color, Vec3 normal, std::optional<Settling> settling) {
    const auto first = static_cast<uint32_t>(data.positions.size());
    for (Vec2 uv : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        const Vec3 corner = quad.center + quad.alongU * (2 * uv.x - 1) + quad.alongV * (2 * uv.y - 1);
        data.positions.push_back(corner);
        data.normals.push_back(normal);
        data.colors.push_back(color);
        if (!settling) {
            data.uvs.push_back(uv);
            continue;
        }
        // With no ground found there is no height to measure, and a fade of 0 would divide by
        // zero.
        const bool grounded = settling->ground > -math::kMaxFloat && settling->fade > 0;
        // With the ground at 1 and a fade of 0.5, a corner at 1.25 gets 0.5 and one at 0.75 gets
        // -0.5. Negative shares are kept, or the height would no longer run straight across the
        // quad.
        const float above = grounded ? (corner.y - settling->ground) / settling->fade : kUnsettled;
        data.wideUvs.emplace_back(uv.x, uv.y, 0, std::min(above, kUnsettled));
    }
    for (uint32_t corner : {0, 1, 2, 0, 2, 3}) data.triangles().push_back(first + corner);
}

} // namespace

ParticleSystem::ParticleSystem() {
    setShadowMode(ShadowMode::Off);
    setReceivesShadows(false);
}

// A system without children is spared the search. Otherwise the search must bring back this system
// too, as nothing else here runs the action on it.
template <class Action> void ParticleSystem::forSelfAndChildren(Action action) {
    if (transform()->childCount() == 0) return action(*this);
    for (const Ref<ParticleSystem>& system : getAllInChildren<ParticleSystem>()) action(*system);
}

void ParticleSystem::play() {
    forSelfAndChildren([](ParticleSystem& system) {
        State& state = system.m_state;
        system.setIdleIn(Hook::LateUpdate, false);
        // Playing what already plays leaves its cycle where it is; a stopped or fresh system
        // starts its bursts again from 0.
        if (std::exchange(state.playback, Playback::Playing) == Playback::Playing) return;
        state.cycleTime = 0;
        // The way covered while it idled must not count as travel in the first step.
        state.lastPosition.reset();
    });
}

void ParticleSystem::stop() {
    // A fresh system stopped here no longer starts by itself through `playsOnEnable`, until
    // onDisable() makes it fresh again.
    forSelfAndChildren([](ParticleSystem& system) { system.m_state.playback = Playback::Stopped; });
}

void ParticleSystem::clear() {
    forSelfAndChildren([](ParticleSystem& system) { system.m_state.particles.clear(); });
}

// A fresh system that plays on enable already counts as emitting, before its first step marks it
// as playing. Without this the late update would put it to sleep unstarted.
bool ParticleSystem::isEmitting() const {
    return m_state.playback == Playback::Playing ||
           (m_state.playback == Playback::Fresh && playsOnEnable && isActiveAndEnabled());
}

void ParticleSystem::emit(int count, const ParticleStart& start) {
    if (count <= 0) return;
    // Emitting by hand works in a stopped system too, so it must be awake to move and retire what
    // is born.
    setIdleIn(Hook::LateUpdate, false);
    findGround();
    // What does not fit under `maxParticles` is dropped, not kept for later.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
        // All values are drawn before the given ones replace them, so a ParticleStart does not
        // change how many random numbers a birth uses. A given position or velocity is taken as it
        // stands, in simulation space.
        Particle particle = newParticle();
        particle.position = start.position.value_or(particle.position);
        particle.velocity = start.velocity.value_or(particle.velocity);
        particle.size = start.size.value_or(particle.size);
        particle.lifetime = start.lifetime.value_or(particle.lifetime);
        particle.color = start.color.value_or(particle.color);
        m_state.particles.push_back(particle);
    }
}

void ParticleSystem::advance(float seconds) {
    setIdleIn(Hook::LateUpdate, false);
    // 0.05 s runs as a step of 1/30 and one of 1/60; the last subtraction takes `seconds` to 0 or
    // below and ends the loop.
    for (; seconds > 0; seconds -= kLongestStep) step(std::min(seconds, kLongestStep));
}

void ParticleSystem::onCreate() {
    // Its own generator, so that effects never shift the game's random sequence.
    m_state.random = Rng(id() >> entities::kSlotBits);
}

void ParticleSystem::onDisable() {
    Renderer::onDisable();
    // A fresh system starts itself from the late update, so it must not stay idle into the next
    // enable.
    setIdleIn(Hook::LateUpdate, false);
    m_state.particles.clear();
    m_state.playback = Playback::Fresh;
    m_state.cycleTime = 0;
    m_state.lastPosition.reset();
}

void ParticleSystem::onLateUpdate() {
    // When the clock stands still this is 0 and no step runs, since step() divides by it.
    const float seconds = unscaledTime ? Time::unscaledDelta() : Time::delta();
    // Most of a town's systems wait, stopped or never played, for play(), emit() or advance(), which wake them.
    if (!isPlaying())
        setIdleIn(Hook::LateUpdate, true);
    else if (seconds > 0)
        step(seconds);
}

// Needs `seconds` above 0. The living move before the births, because emitOverTime() gives each
// newborn its own part of the step; the other order would move newborns twice.
void ParticleSystem::step(float seconds) {
    const Vec3 position = transform()->position();
    // The new position is stored as the old one is read. Without an old one the present position
    // stands in, and the travel is 0.
    Vec3 travelled = position - std::exchange(m_state.lastPosition, position).value_or(position);
    // A jump then gives no births per metre and no velocity to inherit. The new place is already
    // stored, so the next step measures from there.
    if (travelled.length() > kLongestTravel) travelled = {};
    m_state.velocity = travelled / seconds;

    // Many play with nothing alive, as a wheel that grips: no pool to walk.
    if (!m_state.particles.empty()) {
        const Vec3 fall = toSimulation(kGravity * gravity);
        for (Particle& particle : m_state.particles) move(particle, seconds, fall);
        std::erase_if(m_state.particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    }

    if (!isEmitting()) return;
    // Must come before advanceCycle(), which may stop the system in this same step.
    m_state.playback = Playback::Playing;
    if (emitting) {
        findGround();
        emitOverTime(seconds, travelled);
    }
    // The cycle runs on while `emitting` is off, so a system that does not loop still comes to its
    // end.
    advanceCycle(seconds);
}

void ParticleSystem::findGround() {
    // Looked up once under the emitter, not under each particle; newborns copy the result.
    if (softGround > 0 && groundUnder) m_state.ground = groundUnder(transform()->position()).value_or(-math::kMaxFloat);
}

void ParticleSystem::move(Particle& particle, float seconds, Vec3 fall) const {
    // Dividing slows without ever reversing, however long the step: a drag of 2 over 0.5 s halves
    // the velocity. The drift below is added beside it, so neither drag nor gravity changes it.
    particle.velocity = (particle.velocity + fall * seconds) / (1 + drag * seconds);
    particle.position += (particle.velocity + particle.drift) * seconds;
    particle.roll += particle.spin * seconds;
    particle.age += seconds;
}

void ParticleSystem::emitOverTime(float seconds, Vec3 travelled) {
    // A rate of 20 at 60 frames a second owes a third of a particle each frame, so about every
    // third frame bears one.
    m_state.owed += std::max(0.0f, rate * seconds + ratePerMetre * travelled.length());
    const int due = math::floorToInt(m_state.owed);
    // The whole number is paid off even when the pool is full, so missed births are not made up in
    // a rush later.
    m_state.owed -= static_cast<float>(due);
    // Negative when `maxParticles` was lowered below the living; the loop then does nothing.
    const int count = std::min(due, maxParticles - particleCount());
    const Vec3 fall = toSimulation(kGravity * gravity);
    // Births are spread over the frame, or a fast emitter would leave clumps.
    for (int i = count - 1; i >= 0; --i) {
        // With four births this is 0.75, 0.5, 0.25 and 0 of the step ago, the oldest first.
        const float earlier = static_cast<float>(i) / count;
        Particle& particle = m_state.particles.emplace_back(newParticle());
        // Set back to where the emitter was at that moment. In object space the particles go along
        // with the object, so there is nothing to set back.
        if (worldSpace) particle.position -= travelled * earlier;
        move(particle, seconds * earlier, fall);
    }
}

void ParticleSystem::advanceCycle(float seconds) {
    const float cycle = std::max(duration, kShortestCycle);
    float from = m_state.cycleTime;
    float to = from + seconds;
    while (true) {
        // Taking the start in and leaving the end out fires a burst on a boundary once. With a
        // cycle of 1, a step from 0.9 to 1.2 covers 0.9 to 1, then 0 to 0.2. A burst timed at or
        // after the cycle's end does not fire.
        if (emitting)
            for (const ParticleBurst& burst : bursts)
                if (burst.time >= from && burst.time < std::min(to, cycle)) emit(burst.count);
        if (to < cycle) break;
        if (!looping) {
            m_state.playback = Playback::Stopped;
            break;
        }
        from = 0;
        to -= cycle;
    }
    m_state.cycleTime = to;
}

Particle ParticleSystem::newParticle() {
    Rng& random = m_state.random;
    const Ray start = pickOnShape();
    const float pace = speed.at(random.value());
    Particle particle{.position = start.origin, .velocity = start.direction * pace};
    if (worldSpace) {
        particle.position = transform()->transformPoint(start.origin);
        // Only world space adds the emitter's velocity, as in object space the object already
        // carries its particles.
        particle.velocity =
            transform()->transformDirection(particle.velocity) * particleScale() + m_state.velocity * inheritedVelocity;
    } else if (!scalesParticles) {
        // simulationToWorld() leaves the scale out in this case, so the shape takes it here: the
        // births spread with the object, while sizes and speeds do not.
        particle.position = particle.position * transform()->worldScale();
    }
    Vec3 wind;
    // Each axis has a draw of its own, so the three vary independently.
    for (int axis = 0; axis < 3; ++axis) wind[axis] = drift.at(random.value())[axis];
    // Turned once, at birth: in object space the drift then turns with the object, while gravity
    // is turned anew in each step.
    particle.drift = toSimulation(wind);
    particle.color = color.at(random.value());
    particle.size = size.at(random.value());
    particle.roll = roll.at(random.value());
    particle.spin = spin.at(random.value());
    particle.lifetime = lifetime.at(random.value());
    particle.ground = m_state.ground;
    return particle;
}

Ray ParticleSystem::pickOnShape() {
    Rng& random = m_state.random;
    Vec3 place;
    Vec3 heading = Vec3::forward();
    switch (shape.kind) {
    case EmitterKind::Point: break;
    case EmitterKind::Cone: {
        const Vec2 disc = random.insideCircle();
        // One random point gives both place and tilt, so particles fan out from the middle: with
        // an angle of 30, one born halfway to the rim leans 15 degrees.
        const float tilt = shape.angle * disc.length();
        place = Vec3(disc * shape.radius);
        heading = Vec3(disc.normalized() * math::sinDeg(tilt), math::cosDeg(tilt));
        break;
    }
    case EmitterKind::Sphere:
    case EmitterKind::Hemisphere:
        heading = random.onSphere();
        // Mirrored before the place is taken from it, so both place and heading lie in the forward
        // half.
        if (shape.kind == EmitterKind::Hemisphere) heading.z = std::abs(heading.z);
        // The cube root spreads births evenly through the volume: half of them fall beyond 0.79 of
        // the radius, where half the volume lies.
        place = heading * (shape.radius * std::cbrt(random.value()));
        break;
    case EmitterKind::Box:
        for (int axis = 0; axis < 3; ++axis) place[axis] = shape.size[axis] * (random.value() - 0.5f);
        break;
    }
    return {shape.offset + shape.rotation * place, shape.rotation * heading};
}

Vec3 ParticleSystem::toSimulation(Vec3 worldDirection) const {
    return worldSpace ? worldDirection : transform()->inverseTransformDirection(worldDirection);
}

Mat4 ParticleSystem::simulationToWorld() const {
    if (worldSpace) return Mat4::identity();
    return scalesParticles ? transform()->localToWorld() : Mat4::trs(transform()->position(), transform()->rotation());
}

float ParticleSystem::particleScale() const {
    // A size is a single number, so the x axis speaks for all three; a mirrored object must not
    // make it negative.
    return scalesParticles ? std::abs(transform()->worldScale().x) : 1;
}

float ParticleSystem::sizeOf(const Particle& particle) const {
    return sizeOverLife ? particle.size * sizeOverLife->evaluate(particle.age / particle.lifetime) : particle.size;
}

Bounds ParticleSystem::localBounds() const {
    return bounds().transformed(transform()->worldToLocal());
}

Bounds ParticleSystem::bounds() const {
    std::optional<Bounds> whole;
    float reach = 0;
    for (const Particle& particle : m_state.particles) {
        include(whole, {particle.position, {}});
        // A streak trails its whole length behind its particle, so the length counts in full.
        reach = std::max({reach, sizeOf(particle), facing == ParticleFacing::Stretched ? lengthOf(particle) : 0});
    }
    if (!whole) return {transform()->position(), {}};
    Bounds box = whole->transformed(simulationToWorld());
    box.expand(2 * reach * particleScale());
    return box;
}

float ParticleSystem::lengthOf(const Particle& particle) const {
    // With size 0.5, `lengthScale` 2, speed 10 and `velocityScale` 0.1, the streak is 1 + 1 = 2
    // long.
    return sizeOf(particle) * lengthScale + (particle.velocity + particle.drift).length() * velocityScale;
}

void ParticleSystem::collectDraws(const Viewpoint& viewpoint, std::vector<MeshDraw>& draws) {
    if (m_state.particles.empty()) return;
    // One mesh is kept and refilled at each call, because the quads depend on the viewpoint.
    if (!m_state.quads) m_state.quads = Mesh::create(name());
    MeshData& data = m_state.quads->edit();
    data.clear();
    const Mat4 toWorld = simulationToWorld();
    const float scale = particleScale();
    const bool flat = facing == ParticleFacing::Flat;
    const Vec3 right = flat ? Vec3::right() : viewpoint.right;
    const Vec3 up = flat ? Vec3::forward() : viewpoint.up;
    const float widest = Quality::current().widestParticle;
    for (const Particle& particle : m_state.particles) {
        const Vec3 place = toWorld.transformPoint(particle.position);
        float side = sizeOf(particle) * scale;
        const float distance = (place - viewpoint.position).length();
        // The limit is a share of the distance: 0.5 allows 2 m at 4 m away. At 0 there is no
        // limit.
        if (widest > 0) side = std::min(side, widest * distance);
        // Applied after the upper limit, so the lower one wins where they cross.
        side = std::max(side, thinnest * viewpoint.span * distance);
        const Quad quad = facing == ParticleFacing::Stretched
                              ? stretchedQuad(place, toWorld.transformVector(particle.velocity + particle.drift),
                                              viewpoint, side, lengthOf(particle) * scale)
                              : rolledQuad(place, right, up, side, particle.roll);
        const Color tint = colorOverLife ? colorOverLife->evaluate(particle.age / particle.lifetime) : Color::white();
        // The fade follows the drawn side: a `softGround` of 0.5 on a 2 m quad fades over 1 m.
        // Both the ground and the corners are world heights here.
        const std::optional<Settling> settling =
            softGround > 0 ? std::optional(Settling{particle.ground, softGround * side}) : std::nullopt;
        addQuad(data, quad, particle.color * tint, cross(up, right), settling);
    }
    if (materials().empty()) setMaterial(Material::particle("Particles"));
    // The corners are already in the world, so the mesh takes no further transform.
    collectSlots(*m_state.quads, Mat4::identity(), draws);
}

} // namespace engine
