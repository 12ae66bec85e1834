#include "Commands.h"
#include "Cruise.h"
#include "Driver.h"

#include "engine/core/Json.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Queries.h"
#include "engine/physics/RigidBody.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/JogadorAtivo.h"
#include "game/vehicles/Frota.h"
#include "game/vehicles/VeiculoNoRespawn.h"
#include "game/vehicles/traffic/Qzt_CarController.h"

namespace drive {
namespace {

constexpr float kKmhPerMps = 3.6f;
/// Only a car this quick is going somewhere; one found this far off is as good as any.
constexpr float kMovingFrom = 3;
constexpr float kSearchWithin = 250;
constexpr float kWaitForOne = 10;
/// m/s gained or given up for each metre off the gap, at most this many.
constexpr float kCatchUpPerMetre = 0.8f;
constexpr float kMostCatchUp = 3;
constexpr float kLostBeyond = 40;

struct Tailed {
    Ref<Qzt_CarController> car;
    float gap = 0;   ///< From its tail to the bike's middle, along its heading.
    float aside = 0; ///< Off its middle line, to the right; a rider keeps to one side to see past it.
};

Vec3 tailOf(Qzt_CarController& car, float aside = 0) {
    return car.transform()->transformPoint({aside, 0, car.bounds.rear});
}

Vec3 velocityOf(Qzt_CarController& car) {
    const Ref<RigidBody> body = car.Rigid();
    return body ? body->velocity() : Vec3::zero();
}

/// The nearest car of the traffic that is moving along, if any.
Ref<Qzt_CarController> movingCarNear(Vec3 position) {
    Ref<Qzt_CarController> best;
    float nearest = kSearchWithin;
    for (const Ref<Qzt_CarController>& car : KelsaVeiculos::Frota::Trafego()) {
        if (!car || !car->isActiveAndEnabled() || velocityOf(*car).flat().length() < kMovingFrom) continue;
        const float away = distance(car->transform()->position(), position);
        if (away < nearest) best = car, nearest = away;
    }
    return best;
}

/// The road, not the car or the bike, under a point.
std::optional<float> groundUnder(Vec3 point) {
    std::array<RayHit, 8> hits;
    const int count =
        Physics::raycastAll(point + Vec3::up() * 2, Vec3::down(), hits, 6, Layers::kAll, Triggers::Ignore);
    std::optional<float> ground;
    for (const RayHit& hit : std::span(hits).first(count))
        if (!hit.body && (!ground || hit.point.y > *ground)) ground = hit.point.y;
    return ground;
}

/// Behind the car, in its lane and at its speed, the bike upright and rolling.
void putBehind(Qzt_CarController& car, float gap, float aside) {
    const Ref<SceneObject> him = KelsaPersonagem::JogadorAtivo::Objeto();
    const auto vehicle = him ? KelsaVeiculos::VeiculoNoRespawn::DoJogador(him) : std::nullopt;
    if (!vehicle || !vehicle->Moto || !vehicle->Raiz || !vehicle->Corpo)
        throw StepFailed("the player is not riding a bike");
    const Vec3 forward = car.transform()->forward().flat().normalized();
    const float heading = math::repeat(std::atan2(forward.x, forward.z) * math::kRadToDeg, 360);
    // As high over the road as it stands now.
    const Vec3 from = vehicle->Raiz->position();
    const float above = from.y - groundUnder(from).value_or(from.y);
    Vec3 to = tailOf(car, aside) - forward * gap;
    to.y = groundUnder(to).value_or(car.transform()->position().y) + above;
    // The whole bike turns, wheels and all: its controller reads its heading from the line between its wheels.
    const Ref<Brivo_Pro::BrivoBikeController> bike = vehicle->Moto->Controlador();
    const Ref<Transform> rotator = bike ? bike->bikeReferences.Rotator : nullptr;
    const Vec3 facing = (rotator ? rotator : vehicle->Raiz)->forward().flat();
    const float turn = heading - std::atan2(facing.x, facing.z) * math::kRadToDeg;
    vehicle->Raiz->setPose(to, Quat::euler(0, turn, 0) * vehicle->Raiz->rotation());
    RigidBody& body = *vehicle->Corpo;
    body.setPosition(vehicle->Raiz->position());
    body.setRotation(vehicle->Raiz->rotation());
    body.setVelocity(forward * velocityOf(car).flat().length());
    body.setAngularVelocity(Vec3::zero());
    Physics::sync();
}

/// Holds the gap by the keys a player would work: steering for the car's tail, quicker when it falls behind.
void ride(Driver& driver, const Tailed& tailed, float seconds) {
    const std::unique_ptr<CruisedVehicle> vehicle = findVehicle();
    if (!vehicle) throw StepFailed("the player is not riding anything");
    const Finally letGo(releaseKeys);
    driver.runUntil(
        [&] {
            const std::optional<Pose> pose = vehicle->pose();
            if (!pose) throw StepFailed("the player came off");
            if (!tailed.car || !tailed.car->isActiveAndEnabled()) throw StepFailed("the car went away");
            const Vec3 forward = tailed.car->transform()->forward().flat().normalized();
            const float gap = dot(tailOf(*tailed.car) - pose->position, forward);
            if (gap > kLostBeyond) throw StepFailed("lost the car, " + fmt::format("{:.0f}", gap) + " m ahead");
            steerTowards(*vehicle, *pose, tailOf(*tailed.car, tailed.aside));
            const float catchUp = math::clamp((gap - tailed.gap) * kCatchUpPerMetre, -kMostCatchUp, kMostCatchUp);
            keepSpeed(*vehicle, math::max(velocityOf(*tailed.car).flat().length() + catchUp, 0));
            return false;
        },
        seconds);
}

void tail(Driver& driver, const Step& step) {
    const Tailed tailed{.gap = step.number(0), .aside = step.number(2, 0)};
    if (tailed.gap < 1 || tailed.gap > 30) throw StepFailed("the gap is from 1 to 30 m");
    if (math::abs(tailed.aside) > 1.5f) throw StepFailed("a lane is not so wide: from -1.5 to 1.5 m aside");
    const Ref<Transform> him = KelsaPersonagem::JogadorAtivo::Raiz();
    if (!him || !KelsaBikeIntegration::LqmBikeDriveSource::Montada())
        throw StepFailed("the player is not riding a bike");
    Tailed found = tailed;
    driver.runUntil([&] { return bool(found.car = movingCarNear(him->position())); }, kWaitForOne);
    if (!found.car) throw StepFailed("no car of the traffic is moving near him");
    putBehind(*found.car, found.gap, found.aside);
    if (step.count() > 1) ride(driver, found, step.number(1));
}

} // namespace

void addTailCommands(Driver& driver) {
    driver.addCommand("tail METRES [S] [ASIDE]", [&driver](const Step& step) { tail(driver, step); });
    driver.addField("tailgap", []() -> Json {
        const Ref<Transform> him = KelsaPersonagem::JogadorAtivo::Raiz();
        if (!him) return Json();
        Ref<Qzt_CarController> nearest;
        float best = kLostBeyond;
        for (const Ref<Qzt_CarController>& car : KelsaVeiculos::Frota::Trafego()) {
            if (!car || !car->isActiveAndEnabled()) continue;
            const Vec3 forward = car->transform()->forward().flat().normalized();
            const Vec3 back = tailOf(*car) - him->position();
            const float along = dot(back, forward), aside = math::abs(dot(back, Vec3(forward.z, 0, -forward.x)));
            if (along > 0 && along < best && aside < 2) nearest = car, best = along;
        }
        if (!nearest) return Json();
        return Json(std::round(best * 10) / 10);
    });
}

} // namespace drive
