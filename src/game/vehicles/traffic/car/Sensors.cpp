// What the car sees ahead and beside it, and what it does when it is stuck or has crashed.

#include "engine/physics/Collider.h"
#include "game/vehicles/traffic/Qzt.h"
#include "game/vehicles/traffic/Qzt_CarController.h"
#include "game/vehicles/traffic/Qzt_SceneManager.h"
#include "game/vehicles/traffic/Qzt_Settings.h"

#include <array>

namespace {

// Marks the layer numbers as not yet looked up.
constexpr int kNotLookedUp = -2;
constexpr float kLengthRate = 5;
constexpr float kSteeringShare = 0.9f;
constexpr float kSweepShare = 0.85f; ///< Of the half width.
constexpr float kGroundNormal = 0.7f;
constexpr float kMovingKmh = 2;
constexpr float kLowestOverLane = 0.15f, kHighestOverLane = 3;
constexpr int kMostSkips = 3;
constexpr float kShortestSegment = 0.01f;
constexpr int kLongestQueueFollowed = 8;

constexpr float kSideReach = 10;
constexpr float kSideSplay = 5;
constexpr float kReverseSeconds = 1, kOvertakeSeconds = 1;
constexpr float kRolledOverBelow = 0.1f; ///< The height of its up direction.
constexpr float kRightingDelay = 3;
constexpr float kInteractionRadius = 15;

Static<int> s_CamadaMotoSolida{kNotLookedUp};
Static<int> s_CamadaMotoBloqueio{kNotLookedUp};
Static<std::array<RayHit, 16>> s_AcertosDaFaixa;

// The hits live in one buffer shared by all cars, and the next cast overwrites them, so use or
// copy the span before casting again. It holds 16 hits at most.
std::span<RayHit> castRay(Vec3 origin, Vec3 heading, float length, LayerMask mask) {
    std::array<RayHit, 16>& buffer = *s_AcertosDaFaixa;
    return std::span(buffer).first(Physics::raycastAll(origin, heading, buffer, length, mask, Triggers::Ignore));
}

std::span<RayHit> castRay(Vec3 origin, Vec3 heading, float length, LayerMask mask, Physics::NearbyStatics& nearby,
                          const Physics::NearbyBodies* bodies) {
    std::array<RayHit, 16>& buffer = *s_AcertosDaFaixa;
    return std::span(buffer).first(
        bodies ? Physics::raycastAll(origin, heading, buffer, length, mask, Triggers::Ignore, nearby, *bodies)
               : Physics::raycastAll(origin, heading, buffer, length, mask, Triggers::Ignore, nearby));
}

int layerOf(const RayHit& hit) {
    return hit.collider->object()->layer();
}

/// Walks the waypoints ahead of a car, taking the straight way where it has not chosen yet.
struct LaneWalk {
    Ref<Qzt_Waypoint> target;
    Ref<Qzt_Waypoint> follower;

    Vec3 position() const { return target->transform()->position(); }
    // Past the end of the lane target becomes null, which tells RaiosPelaFaixa to carry straight
    // on.
    void advance() {
        target = follower;
        if (follower) follower = follower->nextWaypoint ? follower->nextWaypoint : follower->interConnectionWaypoint;
    }
};

} // namespace

bool Qzt_CarController::EhCamadaDaMoto(int layer) {
    if (s_CamadaMotoSolida == kNotLookedUp) {
        s_CamadaMotoSolida = Layers::find("BikeSolid");
        s_CamadaMotoBloqueio = Layers::find("BikeBlocker");
    }
    // The test for a negative layer keeps it from matching a stored number that is negative too.
    return layer >= 0 && (layer == s_CamadaMotoSolida || layer == s_CamadaMotoBloqueio);
}

// Casts one of three parallel rays per call, so a full sweep takes three calls. The hits gather in
// hit until the sweep ends, and each call judges the nearest obstacle found so far.
void Qzt_CarController::Raycasts() {
    if (!useRaycasts || useSideRaycasts || crashed) {
        raycastHitDistance = 0;
        raycastedVehicle = nullptr;
        if (crashed) stoppedForReason = false; // Or a wreck would never count as stuck.
        return;
    }
    // Cycles through -1, 0 and 1, which put the ray at one side, the middle and the other side of
    // the car.
    raycastOrder = raycastOrder >= 1 ? -1 : raycastOrder + 1;
    const bool sweepEnds = raycastOrder == 1;
    const float reach = raycastDistanceOrg * (currentSpeed / 100) * raycastDistanceRate;
    // The length eases towards the reach for the present speed but never falls below
    // raycastDistanceOrg. With an original distance of 20 and a rate of 3, 50 km/h asks for 20 *
    // 0.5 * 3 = 30.
    raycastDistance =
        math::max(math::lerp(raycastDistance, reach, kLengthRate * Time::physicsStep()), raycastDistanceOrg);

    const Pose pose = transform()->pose();
    const Quat steering = Quat::angleAxis(steerInput * steerAngle * kSteeringShare, Vec3::up());
    const float lateral = bounds.right * kSweepShare * float(raycastOrder);
    RaiosPelaFaixa(pose.transformPoint(raycastOrigin + Vec3(lateral, 0, bounds.front)),
                   steering * pose.rotation.forward(), lateral);

    if (const RayHit* nearest = NearestObstacle()) {
        if (!raycastedVehicle) raycastedVehicle = nearest->collider->getInParent<Qzt_CarController>();
        raycastHitDistance = nearest->distance;
        // Set afresh from the nearest hit, so the queue check below has to come after it, or its
        // result would be lost.
        stoppedForReason = Layers::name(layerOf(*nearest)) == Qzt_Settings::kTrafficLightsLayer;
    } else if (sweepEnds) {
        // Forgotten only when the whole sweep has found nothing, so a single ray that slips past
        // an obstacle does not release the car.
        raycastedVehicle = nullptr;
        raycastHitDistance = 0;
        stoppedForReason = false;
    }
    if (TrafficAheadExplainsStop()) stoppedForReason = true;
    // Must stay last, because nearest points into this list.
    if (sweepEnds) hit.clear();
}

// Walks the queue of stopped cars ahead and returns false if it leads back to this car. If A waits
// for B and B for A, the walk from A goes to B, then to A, and stops there. A ring further ahead
// that leaves this car out ends at the limit of eight. Otherwise only the car directly ahead
// decides the answer.
bool Qzt_CarController::TrafficAheadExplainsStop() const {
    if (!raycastedVehicle) return false;
    const auto willMoveOn = [](const Qzt_CarController& car) {
        return car.currentSpeed >= kMovingKmh || car.waitingAtWaypoint > 0;
    };
    // Cars that block each other in a junction would otherwise each be the other's reason for ever.
    Ref<Qzt_CarController> ahead = raycastedVehicle;
    for (int place = 0; ahead && place < kLongestQueueFollowed && !willMoveOn(*ahead); ++place) {
        if (ahead.get() == this) return false;
        ahead = ahead->raycastedVehicle;
    }
    return raycastedVehicle->stoppedForReason || willMoveOn(*raycastedVehicle);
}

bool Qzt_CarController::IsObstacle(const RayHit& found) const {
    // The collider is tested first because layerOf follows it, and hits are kept over several
    // calls. The car's own parts do not count.
    return found.collider && !ForaDoSensor(layerOf(found)) && !found.collider->transform()->isChildOf(m_transform);
}

const RayHit* Qzt_CarController::NearestObstacle() const {
    const RayHit* nearest = nullptr;
    for (const RayHit& found : hit) {
        if (found.distance >= (nearest ? nearest->distance : raycastDistance) || !IsObstacle(found)) continue;
        // A surface flatter than about 45 degrees counts as ground and is ignored, except on the
        // bike layers, where the normal does not matter.
        if (math::abs(found.normal.y) < kGroundNormal || EhCamadaDaMoto(layerOf(found))) nearest = &found;
    }
    return nearest;
}

float Qzt_CarController::HeightAboveLane(Vec3 point) const {
    // Lies below kLowestOverLane, so RaiosPelaFaixa falls back to a single straight ray.
    if (!currentWaypoint) return -1;
    const Vec3 to = currentWaypoint->transform()->position();
    if (!pastWaypoint) return point.y - to.y;
    return point.y - Qzt::NearestPointOnLine(to, to - pastWaypoint->transform()->position(), point).y;
}

// Bends the ray along the lane: it is cut into segments from waypoint to waypoint whose lengths
// together make up raycastDistance at most. An origin too low or too high over the lane gets one
// straight ray instead.
void Qzt_CarController::RaiosPelaFaixa(Vec3 origin, Vec3 heading, float lateral) {
    const float height = HeightAboveLane(origin);
    if (height < kLowestOverLane || height > kHighestOverLane)
        return RaioDaFaixa(origin, heading, raycastDistance, 0, 0, nullptr);

    const Vec3 ahead = transform()->forward().flat().normalized();
    LaneWalk walk{currentWaypoint, nextWaypoint};
    // Passes over waypoints behind the bumper or less than about a unit ahead, as the first
    // segment would otherwise point backwards or sharply aside.
    for (int skips = 0; skips < kMostSkips && walk.target && dot(walk.position() - origin, ahead) <= 1; ++skips)
        walk.advance();

    struct Segmento {
        Vec3 from, heading;
        float length, covered;
        int segment;
    };
    std::array<Segmento, kMostLaneSegments> segmentos;
    int quantos = 0;
    Vec3 from = origin;
    float covered = 0;
    for (int segment = 0; segment < kMostLaneSegments && covered < raycastDistance - kShortestSegment; ++segment) {
        const float remaining = raycastDistance - covered;
        // Used as it stands once the waypoints run out: the rest of the ray keeps the last
        // heading.
        Vec3 to = from + heading * remaining;
        if (walk.target) {
            // Waypoints are raised by the origin's height over the lane, so the ray follows slopes
            // instead of running into them.
            to = walk.position() + Vec3::up() * height;
            const Vec3 level = (to - from).flat();
            // Shifts the end sideways as far as the origin was shifted, so the three rays stay
            // apart along the whole lane.
            if (level.length() > kShortestSegment) to += cross(Vec3::up(), level.normalized()) * lateral;
            walk.advance();
        }
        const float span = distance(from, to);
        // Also avoids dividing by almost zero below. The waypoint has been consumed, so the loop
        // still moves on.
        if (span < kShortestSegment) continue;
        heading = (to - from) / span;
        // The last segment is cut to fit. With a distance of 30 and spans of 12 and 25, the
        // lengths are 12 and 18, and the second starts with 12 covered.
        const float length = math::min(span, remaining);
        segmentos[size_t(quantos++)] = {from, heading, length, covered, segment};
        covered += length;
        from = to;
    }
    // Nothing moves between one segment's ray and the next: the cars round them all are gathered once.
    if (quantos > 1) {
        // Grows a box round both ends of each segment, so that the gathered bodies cover every ray
        // cast below.
        Vec3 baixo = origin, alto = origin;
        for (const Segmento& feito : std::span(segmentos).first(size_t(quantos))) {
            const Vec3 fim = feito.from + feito.heading * feito.length;
            baixo = minEach(baixo, minEach(feito.from, fim));
            alto = maxEach(alto, maxEach(feito.from, fim));
        }
        m_CorposPerto.gather(baixo, alto);
    }
    for (const Segmento& feito : std::span(segmentos).first(size_t(quantos)))
        RaioDaFaixa(feito.from, feito.heading, feito.length, feito.covered, feito.segment,
                    quantos > 1 ? &m_CorposPerto : nullptr);
}

void Qzt_CarController::RaioDaFaixa(Vec3 origin, Vec3 heading, float length, float covered, int segment,
                                    const Physics::NearbyBodies* bodies) {
    // Each ray of the sweep has its own block of slots, one per segment: the orders -1, 0 and 1
    // become blocks 0, 1 and 2. A slot thus serves nearly the same stretch from sweep to sweep.
    Physics::NearbyStatics& nearby = m_PertoDosRaios[size_t((raycastOrder + 1) * kMostLaneSegments + segment)];
    for (RayHit& found : castRay(origin, heading, length, raycastLayermask, nearby, bodies)) {
        // Makes the distance count from the bumper, so that hits of different segments can be
        // compared: 5 into a segment with 12 covered becomes 17.
        found.distance += covered;
        hit.push_back(found);
    }
}

// Looks forward along one flank from the rear corner, splayed by the given angle. The full reach
// means that nothing was found.
float Qzt_CarController::SideClearance(float x, float degrees) const {
    const Pose pose = transform()->pose();
    const Vec3 heading = Quat::angleAxis(degrees, Vec3::up()) * pose.rotation.forward();
    for (const RayHit& found : castRay(pose.transformPoint({x, 0, bounds.rear}), heading, kSideReach, raycastLayermask))
        if (IsObstacle(found)) return found.distance;
    return kSideReach;
}

void Qzt_CarController::SideRaycasts() {
    if (!useSideRaycasts || crashed) return;
    const float right = SideClearance(bounds.right, kSideSplay);
    const float left = SideClearance(bounds.left, -kSideSplay);
    // With both sides clear the timer is not renewed, so it runs out and RunStopClocks ends the
    // side raycasts.
    if (math::min(left, right) >= kSideReach) return;
    overtakingTimer = kOvertakeSeconds;
    // Steers away from the tighter side: 4 on the left and 10 on the right give 1. Equal
    // clearances give -1.
    steerInputRaw = left < right ? 1 : -1;
}

void Qzt_CarController::Takeover() {
    if (crashed) return;
    // Moving or being told to stop resets the count, while a stop with a reason only pauses it, so
    // time already spent stuck is kept.
    if (!canTakeover || stopNow || currentSpeed > kMovingKmh)
        stoppedTime = 0;
    else if (!stoppedForReason)
        stoppedTime += Time::delta();
    // Asking for the routine is needed beside passingObstacle, because RunStopClocks rewrites that
    // flag from overtakingTimer, which Reverse sets only at its end.
    if (stoppedTime >= timeNeededToTakeover && !passingObstacle && !m_Reversing.isRunning())
        m_Reversing = startRoutine(Reverse());
}

// Backs off for a second at full throttle and steering with the normal inputs ignored. The timer
// it then sets makes RunStopClocks switch on the side raycasts, which steer the car past the
// obstacle going forward.
Routine Qzt_CarController::Reverse() {
    direction = -1;
    passingObstacle = ignoreInputs = true;
    throttleInput = 1;
    brakeInput = 0;
    steerInput = 1;
    co_await seconds(kReverseSeconds);
    ignoreInputs = false;
    overtakingTimer = kOvertakeSeconds;
    direction = 1;
}

void Qzt_CarController::CheckCrashAndRoll() {
    // Zero or less means that no countdown is running. When it runs out the car is switched off
    // and the righting below is skipped.
    if (m_disableAfterCrash > 0) {
        m_disableAfterCrash -= Time::delta();
        if (m_disableAfterCrash <= 0) return object()->setActive(false);
    }
    // An up direction lower than 0.1 means a lean of more than about 84 degrees.
    if (!checkUpsideDown || transform()->up().y >= kRolledOverBelow) return;
    m_checkUpsideDown += Time::delta();
    if (m_checkUpsideDown < kRightingDelay) return;
    m_checkUpsideDown = 0;
    // Keeps the heading and removes only pitch and roll.
    transform()->setEulerAngles({0, transform()->eulerAngles().y, 0});
}

void Qzt_CarController::Interaction() {
    closerVehicles.clear();
    for (const Ref<Qzt_CarController>& other : QztSceneManager()->allVehicles) {
        if (!other || other.get() == this || !other->object()->activeSelf()) continue;
        const Vec3 offset = other->transform()->position() - transform()->position();
        // A positive product keeps only the cars in the half space ahead.
        if (offset.length() <= kInteractionRadius && dot(offset, transform()->forward()) > 0)
            closerVehicles.push_back(other);
    }
}
