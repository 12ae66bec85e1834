#include "game/vehicles/traffic/Qzt_TrafficSpawner.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "game/police/OpcoesDoJogo.h"
#include "game/vehicles/traffic/InView.h"
#include "game/vehicles/traffic/Qzt.h"
#include "game/vehicles/traffic/Qzt_CarController.h"
#include "game/vehicles/traffic/Qzt_DontSpawnAround.h"
#include "game/vehicles/traffic/Qzt_SceneManager.h"

#include <algorithm>

namespace {

constexpr const char* kContainerName = "Qzt_TrafficVehiclesContainer";
constexpr float kFirstCheckDelay = 0.04f;
constexpr float kStartingSpeed = 5; ///< m/s.
constexpr float kGapBetweenCars = 15;

Static<std::array<RayHit, 32>> s_RaiosDoChao;

bool isAwake(const Ref<Qzt_CarController>& car) {
    return car && car->object()->activeSelf();
}

float distanceBetween(const SceneEntity& one, const SceneEntity& other) {
    return distance(one.transform()->position(), other.transform()->position());
}

} // namespace

void Qzt_TrafficSpawner::onCreate() {
    const Ref<SceneObject> found = Find::byName(kContainerName);
    container = (found ? found : SceneObject::create(kContainerName))->transform();
    container->setPose({}, {});
    if (trafficVehicles.empty()) return;
    FillPool();
    CheckIsNight();
}

void Qzt_TrafficSpawner::FillPool() {
    const int models = int(trafficVehicles.size());
    const int wanted =
        math::ceilToInt(double(math::max(maximumActiveVehicles + models, maximumPooledVehicles)) / models);
    const int cap = math::max(1, math::min(wanted, ZavivuvAzuv::OpcoesDoJogo::EstoquePorModelo(models)));

    // Under an inactive holder the copies do not wake as they are made.
    const Ref<SceneObject> holder = SceneObject::create("Qzt (estoque nascendo)");
    holder->setActive(false);
    for (const TrafficVehicle& model : trafficVehicles) {
        for (int copy = 0; model.trafficVehicle && copy < math::min(model.amount, cap); ++copy) {
            const Ref<Qzt_CarController> car = clone(model.trafficVehicle, holder.get());
            car->object()->setActive(false);
            car->transform()->setParent(container);
            spawnedTrafficVehicles.push_back(car);
        }
    }
    destroy(holder);

    for (int left = int(spawnedTrafficVehicles.size()); left > 1; --left)
        std::swap(spawnedTrafficVehicles[left - 1], spawnedTrafficVehicles[Random::rangeInt(0, left)]);
}

void Qzt_TrafficSpawner::CheckIsNight() {
    for (const Ref<Qzt_CarController>& car : spawnedTrafficVehicles)
        if (car) car->isNight = isNight;
}

Routine Qzt_TrafficSpawner::onStart() {
    QztSceneManager(); // It must be listening.
    OnSpawnerSpawned.raise(this);
    co_await seconds(kFirstCheckDelay);
    while (true) {
        if (enabled()) guarded("the traffic check", [this] { RunCheck(); });
        const float period = float(checkTrafficPerSecond);
        co_await seconds(period);
    }
}

void Qzt_TrafficSpawner::onUpdate() {
    if (autoCalculateCloseRadius) closeRadius = radius * 0.5f;
    radius = math::max(radius, 0);
    closeRadius = math::clamp(closeRadius, 0, radius);
    for (const Ref<Qzt_CarController>& car : spawnedTrafficVehicles)
        if (isAwake(car) && distanceBetween(*car, *this) > radius) DeactivateVehicle(car);
}

void Qzt_TrafficSpawner::onLateUpdate() {
    if (!mainCamera && checkMainCameraRuntime) mainCamera = Camera::main();
    if (!mainCamera || !mainCamera->object()->activeInHierarchy()) return;

    const Ref<Transform> eye = mainCamera->transform();
    if (followType == FollowType::FollowCamera) {
        if (transform()->parent() == eye) transform()->setParent(nullptr);
        transform()->setPose(eye->position(), Quat::look(eye->forward()));
    } else if (followType == FollowType::ParentCamera) {
        if (transform()->parent() != eye) transform()->setParent(eye);
        transform()->setLocalPose({}, {});
    }
}

void Qzt_TrafficSpawner::ActivateVehicle(Ref<Qzt_CarController> car, bool on) {
    if (!car) return;
    car->object()->setActive(on);
    if (on) car->Rigid()->addForce(car->transform()->forward() * kStartingSpeed, Push::VelocityChange);
}

void Qzt_TrafficSpawner::DeactivateVehicle(Ref<Qzt_CarController> car) {
    m_AtrasDesde.erase(car);
    ActivateVehicle(car, false);
}

int Qzt_TrafficSpawner::ContarAtivos() const {
    return int(std::ranges::count_if(spawnedTrafficVehicles, isAwake));
}

void Qzt_TrafficSpawner::RunCheck() {
    GetClosestWaypoints();
    if (waypointsInRadius.empty()) return;
    const size_t pool = spawnedTrafficVehicles.size();
    if (pool == 0) {
        m_Rodizio = 0;
        return;
    }

    m_Rodizio = (m_Rodizio + 1) % pool;
    int searches = 0;
    for (size_t visited = 0; visited < pool; ++visited) {
        const Ref<Qzt_CarController> car = spawnedTrafficVehicles[(m_Rodizio + visited) % pool];
        if (isAwake(car)) {
            WatchBehindCamera(car);
        } else if (car && searches < k_BuscasPorCheck && ContarAtivos() < maximumActiveVehicles) {
            ++searches;
            TryToWake(car);
        }
    }
}

void Qzt_TrafficSpawner::TryToWake(Ref<Qzt_CarController> car) {
    const std::optional<Spawn> spawn = TryFindSafeSpawn(*car);
    if (!spawn) return;
    car->SetWaypoint(spawn->waypoint);
    ActivateVehicle(car, CheckTraffic(*car));
}

void Qzt_TrafficSpawner::WatchBehindCamera(Ref<Qzt_CarController> car) {
    if (!disableVehiclesBehindCamera || !mainCamera) return;
    if (!IsBehindCamera(*car) || distanceBetween(*car, *this) < distanceToDisable) {
        m_AtrasDesde.erase(car);
        return;
    }
    const float since = m_AtrasDesde.try_emplace(car, Time::now()).first->second;
    if (Time::now() - since >= k_AtrasPorSegundos) DeactivateVehicle(car);
}

bool Qzt_TrafficSpawner::IsBehindCamera(const Qzt_CarController& car) const {
    return mainCamera &&
           dot(car.transform()->position() - transform()->position(), mainCamera->transform()->forward()) < 0;
}

void Qzt_TrafficSpawner::GetClosestWaypoints() {
    waypointsInRadius.clear();
    const Vec3 centre = transform()->position();
    const float inner = math::square(math::max(closeRadius, minimumSpawnDistance));
    for (const Ref<Qzt_Waypoint>& waypoint : QztSceneManager()->allWaypoints) {
        if (!waypoint) continue;
        const float squared = (waypoint->KnownPosition() - centre).lengthSquared();
        if (squared > inner && squared < math::square(radius)) waypointsInRadius.push_back(waypoint);
    }
}

std::optional<Qzt_TrafficSpawner::Spawn> Qzt_TrafficSpawner::TryFindSafeSpawn(Qzt_CarController& car) {
    const int candidates = int(waypointsInRadius.size());
    for (int attempt = 0; attempt < math::min(spawnSearchAttempts, candidates); ++attempt) {
        const Ref<Qzt_Waypoint> waypoint = waypointsInRadius[Random::rangeInt(0, candidates)];
        if (!waypoint || IsVisibleFromMainCamera(waypoint->transform()->position())) continue;
        // Most of the town's waypoints lie in a junction's zone; leaving those to `CheckTraffic` would spend most
        // searches on refusals and leave the streets a third emptier.
        if (IsInNoSpawnZone(*waypoint)) continue;
        const std::optional<RayHit> ground = TryFindRoadSurface(*waypoint);
        if (!ground) continue;
        const Pose pose = StandOnRoad(car, *waypoint, *ground);
        if (!SpawnVolumeIsBlocked(car, *ground)) return Spawn{waypoint, pose};
    }
    return std::nullopt;
}

Pose Qzt_TrafficSpawner::StandOnRoad(Qzt_CarController& car, const Qzt_Waypoint& waypoint, const RayHit& ground) const {
    Vec3 forward = projectOnPlane(waypoint.transform()->forward(), ground.normal);
    if (forward.lengthSquared() < 0.01f) forward = projectOnPlane(transform()->forward(), ground.normal);
    Pose pose{waypoint.transform()->position().withY(ground.point.y), Quat::look(forward.normalized(), ground.normal)};
    car.transform()->setPose(pose.position, pose.rotation);

    float lift = 0;
    for (const Qzt_CarController::Wheel& wheel : car.wheels) {
        if (!wheel.wheelCollider) continue;
        const WheelCollider& collider = *wheel.wheelCollider;
        const float wanted = ground.point.y + collider.radius() + collider.travel() / 2 + spawnGroundClearance;
        lift = math::max(lift, wanted - collider.transform()->position().y);
    }
    pose.position += ground.normal * lift - car.spawnPositionOffset; // The car adds its offset back as it wakes.
    car.transform()->setPosition(pose.position);
    return pose;
}

bool Qzt_TrafficSpawner::IsVisibleFromMainCamera(Vec3 point) const {
    return IsInView(mainCamera, point, spawnViewportPadding);
}

std::optional<RayHit> Qzt_TrafficSpawner::TryFindRoadSurface(const Qzt_Waypoint& waypoint) const {
    const Vec3 place = waypoint.transform()->position();
    const float above = maximumGroundHeightDifference + 2;
    std::array<RayHit, 32>& hits = *s_RaiosDoChao;
    const int count = Physics::raycastAll(place + Vec3::up() * above, Vec3::down(), hits, 2 * above, spawnGroundMask,
                                          Triggers::Ignore);

    const auto heightOff = [&](const RayHit& hit) { return math::abs(hit.point.y - place.y); };
    std::optional<RayHit> best;
    for (const RayHit& hit : std::span(hits).first(count)) {
        if (heightOff(hit) > maximumGroundHeightDifference || hit.normal.y < math::cosDeg(maximumSpawnSlope)) continue;
        if (!best || heightOff(hit) < heightOff(*best)) best = hit;
    }
    return best;
}

bool Qzt_TrafficSpawner::SpawnVolumeIsBlocked(const Qzt_CarController& car, const RayHit& ground) {
    constexpr Vec3 kSmallest{1, 1, 2};
    constexpr Vec3 kShareTested{0.82f, 0.7f, 0.82f};
    constexpr float kOverBumps = 0.12f;

    const Qzt_CarController::Bound& body = car.bounds;
    const Vec3 size = maxEach({body.right - body.left, body.up - body.down, body.front - body.rear}, kSmallest);
    const Vec3 half = size * kShareTested / 2;
    const Vec3 centre = ground.point + ground.normal * (spawnGroundClearance + half.y + kOverBumps);
    const int count = Physics::overlap(Probe::box(centre, half, car.transform()->rotation()), spawnOverlapResults,
                                       spawnObstacleMask, Triggers::Ignore);
    return std::ranges::any_of(std::span(spawnOverlapResults).first(count), [&](const Ref<Collider>& collider) {
        return collider != ground.collider && !collider->transform()->isChildOf(car.transform());
    });
}

bool Qzt_TrafficSpawner::CheckTraffic(const Qzt_CarController& car) {
    for (const Ref<Qzt_CarController>& other : spawnedTrafficVehicles)
        if (isAwake(other) && other.get() != &car && distanceBetween(*other, car) < kGapBetweenCars) return false;
    if (const Ref<Qzt_Lane> lane = car.CurrentLane(); lane && !Qzt::EqualVehicleType(car.vehicleType, *lane))
        return false;
    return !IsInNoSpawnZone(car) && !(dontSpawnBehindCamera && IsBehindCamera(car));
}

bool Qzt_TrafficSpawner::IsInNoSpawnZone(const SceneEntity& thing) {
    return std::ranges::any_of(QztSceneManager()->dontSpawnArounds, [&](const Ref<Qzt_DontSpawnAround>& zone) {
        return zone && distanceBetween(*zone, thing) < zone->radius;
    });
}
