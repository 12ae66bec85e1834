#include "game/police/cars/VehicleAI.h"

#include "game/police/cars/KqoWheeledVehicle.h"

#include <cmath>

namespace KqoTPS::AI {

namespace {

constexpr float kBraking = 3.5f;    // m/s² it plans its stops with
constexpr float kStuckSpeed = 0.4f; // m/s: slower than this while asking to go is being held up
constexpr float kStuckSeconds = 2;
constexpr float kReverseSeconds = 1.6f;

Vec3 flat(Vec3 v) {
    return {v.x, 0, v.z};
}

} // namespace

void VehicleAI::RecalculatePath() {
    if (!EnablePathfinding) return;
    m_Segments.clear();
    m_Next = 1;
    m_Arrived = false;
    const Vec3 from = transform()->position();
    if (!Navigation::findPath(from, Destination, m_Path, NavigationAreas)) {
        m_Arrived = true;
        return;
    }
    // A vehicle without wheels (a hovering one) keeps short pieces whatever its speed.
    const bool wheeled = dynamic_cast<const VehicleSystem::KqoWheeledVehicle*>(Vehicle.get()) != nullptr;
    const float length = wheeled ? math::clamp(math::abs(Vehicle->ForwardSpeed()) * 0.6f + 5, 5.f, 28.f) : 5.f;
    m_Segments.push_back(from);
    for (size_t i = 1; i < m_Path.corners.size(); ++i) {
        const Vec3 start = m_Segments.back(), end = m_Path.corners[i];
        const float leg = distance(start, end);
        for (float done = length; done < leg; done += length) m_Segments.push_back(lerp(start, end, done / leg));
        m_Segments.push_back(end);
    }
}

void VehicleAI::onEnable() {
    // A wander across a yard is a few dozen pieces: no growth once it drives.
    m_Segments.reserve(128);
    if (!Vehicle) Vehicle = get<VehicleSystem::KqoVehicle>();
    if (!Vehicle) return;
    Vehicle->UsePlayerInputs = false;
    Vehicle->IsOn = true;
    m_Driving = true;
}

void VehicleAI::onDisable() {
    // Switched off before it ever drove, as on a police car, it leaves the vehicle as it found it.
    if (!m_Driving || !Vehicle) return;
    m_Driving = false;
    Drive(0, 0, 1);
    Vehicle->IsOn = false;
}

void VehicleAI::Drive(float steer, float throttle, float brake) {
    // The vehicle brakes for a pedal pushed against its motion; at a stand that pedal would back it, so it is let go.
    const float speed = Vehicle->ForwardSpeed();
    if (brake > 0) throttle = math::abs(speed) > 0.5f ? (speed > 0 ? -brake : brake) : 0;
    Vehicle->SetHorizontal(steer);
    Vehicle->SetVertical(throttle);
    if (auto* wheeled = dynamic_cast<VehicleSystem::KqoWheeledVehicle*>(Vehicle.get())) wheeled->SetBrake(brake);
}

void VehicleAI::onUpdate() {
    if (!Vehicle) return;
    const float dt = Time::delta();
    const Ref<Transform> own = transform();
    const float speed = Vehicle->ForwardSpeed();

    if (m_ReverseLeft > 0) {
        m_ReverseLeft -= dt;
        Drive(m_ReverseSteer, -0.7f, 0);
        if (m_ReverseLeft <= 0) RecalculatePath();
        return;
    }
    if (m_Segments.size() < 2) {
        m_Arrived = true;
        Drive(0, 0, 1);
        return;
    }

    const Vec3 at = flat(own->position());
    const float lookAhead = math::clamp(math::abs(speed) * 0.5f + 2.5f, 3.5f, 9.f);
    while (m_Next + 1 < m_Segments.size() && distance(at, flat(m_Segments[m_Next])) < lookAhead) ++m_Next;
    const Vec3 end = flat(m_Segments.back());
    const float left = distance(at, end);
    if (m_Next + 1 == m_Segments.size() && left < ArriveDistance) {
        m_Arrived = true;
        Drive(0, 0, 1);
        return;
    }
    m_Arrived = false;

    // Pure pursuit of the piece ahead: the wheels turn by the angle it lies off the nose.
    const Vec3 local = own->inverseTransformDirection(flat(m_Segments[m_Next]) - at);
    const float off = math::atan2Deg(local.x, local.z);
    const float steer = math::clamp(off / math::max(MaxSteerAngle, 1.f), -1.f, 1.f);
    float wanted = math::lerp(CruiseSpeed, CornerSpeed, math::clamp01(math::abs(off) / 60));
    wanted = math::min(wanted, std::sqrt(2 * kBraking * math::max(left - ArriveDistance, 0.f)) + 1);

    // It looks as far ahead as it needs to stop, so that a wall it is turning away from does not halt it.
    const float reach = FrontCheck.RayMaxDistance;
    FrontCheck.RayMaxDistance = math::min(reach, math::abs(speed) * 0.9f + 1.5f);
    FrontCheck.Check(*own, own->forward());
    FrontCheck.RayMaxDistance = reach;
    // Something standing ahead: wait for it, and back off if it stays.
    if (FrontCheck.IsCollided) wanted = 0;

    float throttle = 0, brake = 0;
    if (wanted <= 0) {
        brake = 1;
    } else if (speed < wanted - 0.3f) {
        throttle = math::clamp((wanted - speed) / 2, 0.35f, 1.f);
    } else if (speed > wanted + 0.8f) {
        brake = math::clamp((speed - wanted) / 3, 0.2f, 1.f);
    } else {
        throttle = 0.2f;
    }
    Drive(steer, throttle, brake);

    // Held up by what it cannot see, or by what the probe saw and will not move.
    const bool wantsToGo = wanted > 1 || FrontCheck.IsCollided;
    m_StuckFor = wantsToGo && math::abs(speed) < kStuckSpeed ? m_StuckFor + dt : 0;
    if (m_StuckFor > kStuckSeconds) {
        m_StuckFor = 0;
        m_ReverseLeft = kReverseSeconds;
        // Backing with the wheels turned the other way swings the nose towards the way on.
        m_ReverseSteer = steer >= 0 ? -1.f : 1.f;
    }
}

} // namespace KqoTPS::AI
