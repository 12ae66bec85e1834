// Following the lanes: where to steer, how fast to go and when to signal.

#include "engine/physics/BoxCollider.h"
#include "game/vehicles/traffic/Qzt.h"
#include "game/vehicles/traffic/Qzt_CarController.h"
#include "game/vehicles/traffic/Qzt_SceneManager.h"

namespace {

constexpr float kLookAheadBaseKmh = 10; ///< So that a standing car still has somewhere to aim.
// Navigate drops a waypoint that lies behind the car within this distance, so the car does not
// turn back for one it has overshot.
constexpr float kSkipBehindWithin = 10;
// ChooseSpeed gives the full maximumSpeed only when more than this distance is left.
constexpr float kFullSpeedBeyond = 60;
constexpr float kSignalWithin = 40;
constexpr float kSignalFromSine = 0.5f;
constexpr float kProjectionPerKmh = 0.25f;
constexpr float kProjectionDepthStep = 0.25f;
constexpr float kProjectionAngleStep = 1;

Vec3 placeOf(const Ref<Qzt_Waypoint>& waypoint) {
    return waypoint->transform()->position();
}

} // namespace

// The clocks run before the waypoints are handled, so a wait that PassWaypoint starts here turns
// into stopNow on the next call. One call can pass two waypoints, and currentWaypoint is tested
// again after each pass because the lane may end there.
void Qzt_CarController::Navigate() {
    if (crashed || !currentWaypoint) return LoseTheWay();
    RunStopClocks();

    const Vec3 position = transform()->position();
    const Vec3 point = LookAheadPoint();
    navigatorPoint->setPosition(point);
    // Before a first waypoint has been passed, the look-ahead point is the car's own position and
    // gives no direction, so the navigator aims at the waypoint itself.
    navigator->lookAt(pastWaypoint ? point : placeOf(currentWaypoint));
    // Only the yaw is kept, so a waypoint higher or lower than the car does not tilt the
    // navigator.
    navigator->setLocalEulerAngles({0, navigator->localEulerAngles().y, 0});

    // The look-ahead point is measured, not the car, so a faster car moves on to the next waypoint
    // earlier.
    if (distance(point, placeOf(currentWaypoint)) <= currentWaypoint->radius) PassWaypoint();
    if (currentWaypoint) {
        const Vec3 toWaypoint = placeOf(currentWaypoint) - position;
        if (toWaypoint.length() <= kSkipBehindWithin && dot(toWaypoint, transform()->forward()) < 0) PassWaypoint();
    }
    if (!currentWaypoint) return LoseTheWay();

    ChooseSpeed(point);
    ChooseTurnSignal();
}

// Leaves currentWaypoint alone and resets what was derived from it. Navigate returns through here
// before RunStopClocks when the car has crashed, so the timers stand still meanwhile.
void Qzt_CarController::LoseTheWay() {
    navigator->setLocalRotation(Quat::identity());
    navigatorPoint->setLocalPosition({});
    desiredSpeed = 0;
    nextWaypoint = pastWaypoint = nullptr;
    passingObstacle = useSideRaycasts = willTurnLeft = willTurnRight = false;
}

void Qzt_CarController::RunStopClocks() {
    // The flags are read before the timer is reduced, so a timer set by Reverse or SideRaycasts
    // holds for at least one call, however long the frame.
    passingObstacle = useSideRaycasts = overtakingTimer > 0;
    overtakingTimer = math::max(overtakingTimer - Time::delta(), 0);
    stopNow = waitingAtWaypoint > 0;
    waitingAtWaypoint = math::max(waitingAtWaypoint - Time::delta(), 0);
}

// Projects the car onto the line from the past waypoint to the current one, then moves along it by
// a distance that grows with speed. At 40 km/h with a lookAhead of 0.5 that is (40 + 10) * 0.5 =
// 25 units, clamped between the two waypoints.
Vec3 Qzt_CarController::LookAheadPoint() const {
    if (!pastWaypoint) return transform()->position();
    const Vec3 from = placeOf(pastWaypoint);
    const Vec3 to = placeOf(currentWaypoint);
    const Vec3 abreast = Qzt::NearestPointOnLine(to, to - from, transform()->position());
    const float ahead = (currentSpeed + kLookAheadBaseKmh) * lookAhead;
    return Qzt::ClampVector(abreast + (to - from).normalized() * ahead, from, to);
}

// The remaining distance counts from the look-ahead point. With a limit of 40, the speed is 50 at
// 60 units, 40 at 30 units and 30 at the waypoint; beyond 60 units the limit plays no part.
void Qzt_CarController::ChooseSpeed(Vec3 point) {
    const float remaining = distance(point, placeOf(currentWaypoint));
    const float limit = interconnecting ? currentWaypoint->desiredSpeedForInterConnectionWaypoint
                                        : currentWaypoint->desiredSpeedForNextWaypoint;
    desiredSpeed =
        remaining > kFullSpeedBeyond ? maximumSpeed : limit * math::lerp(0.75f, 1.25f, remaining / kFullSpeedBeyond);
}

void Qzt_CarController::ChooseTurnSignal() {
    // The car's heading is compared with the way the next waypoint faces. Without a next waypoint,
    // or too far from the current one, the turn is 0 and both signals go off.
    const bool near = nextWaypoint && distance(transform()->position(), placeOf(currentWaypoint)) < kSignalWithin;
    const float turn = near ? AngleDir(transform()->forward(), nextWaypoint->transform()->forward(), Vec3::up()) : 0;
    willTurnRight = turn >= kSignalFromSine;
    willTurnLeft = turn <= -kSignalFromSine;
}

void Qzt_CarController::PassWaypoint() {
    if (!currentWaypoint) return;
    // A waypoint without a wait leaves one that is already running untouched.
    if (currentWaypoint->wait > 0) waitingAtWaypoint = currentWaypoint->wait;
    pastWaypoint = currentWaypoint;
    currentWaypoint = nextWaypoint;

    // The turn-off is chosen from the waypoint the car now heads for, one step early, so that
    // ChooseTurnSignal and ChooseSpeed know of it before the car arrives.
    const Ref<Qzt_Waypoint> turnOff = currentWaypoint ? currentWaypoint->interConnectionWaypoint : nullptr;
    interconnecting = turnOff && Random::rangeInt(0, 3) == 1;
    if (!currentWaypoint) return;

    const Ref<Qzt_Waypoint> straightOn = currentWaypoint->nextWaypoint;
    if (interconnecting) {
        const bool allowed = turnOff->connectedLane && Qzt::EqualVehicleType(vehicleType, *turnOff->connectedLane);
        // This may be null at the end of a lane; the next pass then leaves no current waypoint and
        // Navigate calls LoseTheWay.
        nextWaypoint = allowed ? turnOff : straightOn;
    } else {
        nextWaypoint = straightOn ? straightOn : turnOff;
    }
}

void Qzt_CarController::FindClosest() {
    const Vec3 position = transform()->position();
    Ref<Qzt_Waypoint> closest;
    float least = math::kInfinity;
    for (const Ref<Qzt_Waypoint>& waypoint : QztSceneManager()->allWaypoints) {
        if (!waypoint) continue;
        const float squared = (waypoint->KnownPosition() - position).lengthSquared();
        // Squared distances order the same as real ones and save the root. Of two equally near
        // waypoints the first in the list wins.
        if (squared >= least) continue;
        least = squared;
        closest = waypoint;
    }
    SetWaypoint(closest);
    // Gives LookAheadPoint a segment to follow at once, if the waypoint has a predecessor.
    pastWaypoint = closest ? closest->previousWaypoint : nullptr;
}

void Qzt_CarController::AjustarProjecao() {
    // Each write makes physics rebuild the shape, so small changes wait.
    const float depth = currentSpeed * kProjectionPerKmh;
    const float turn = steerAngle * steerInput;
    // At 40 km/h the depth is 10 and the centre lies at 5, so the box starts at its own origin and
    // reaches forward. The comparison is with the last value written, so slow drift still adds up
    // to a write; a step of 0.25 means a change of more than 1 km/h.
    if (!m_ProjecaoEscrita || math::abs(depth - m_ProjecaoZ) > kProjectionDepthStep) {
        projection->setSize(projection->size().withZ(depth));
        projection->setCenter({0, 0, depth / 2});
        m_ProjecaoZ = depth;
    }
    if (!m_ProjecaoEscrita || math::abs(turn - m_ProjecaoAngulo) > kProjectionAngleStep) {
        projection->transform()->setLocalEulerAngles({0, turn, 0});
        m_ProjecaoAngulo = turn;
    }
    m_ProjecaoEscrita = true;
}
