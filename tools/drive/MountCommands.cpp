#include "Commands.h"
#include "Driver.h"
#include "Spot.h"

#include "Lanes.h"
#include "content/bikes/BikeTemplates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Device.h"
#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/rider/BikeDrive.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/rider/cameras/VistaDesimpedida.h"
#include "game/vehicles/GaragemDoJogador.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"

namespace drive {
namespace {

using KelsaBikeIntegration::BikeDrive;
using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaVeiculos::GaragemDoJogador;
using onfoot::DriveState;

constexpr float kSecondsToSettle = 1;
constexpr float kSecondsToGetOn = 10;
/// He is put this far beyond the place where he gets on, and walks the rest.
constexpr float kWalkUp = 0.3f;
/// A vehicle of his left parked this near the new one's place, or this near the lane ahead of it, would stand in its
/// way.
constexpr float kRoomToPark = 4;
constexpr float kClearAhead = 15;
constexpr float kClearBeside = 1.5f;
/// Half a bike's length and width round the trailer's bed, and its ramp's reach behind it.
constexpr float kTrailerBeside = 2.3f;
constexpr float kTrailerAhead = 1.5f;
constexpr float kTrailerBehind = 3.5f;
constexpr int kStepsPastTheTrailer = 20;

/// Parked in the new one's place, or on the lane ahead of it where a ride off would run into it.
bool inTheWay(Vec3 parked, const Pose& place) {
    if (distance(parked, place.position) < kRoomToPark) return true;
    const Vec3 local = place.inverseTransformPoint(parked);
    return local.z > 0 && local.z < kClearAhead && math::abs(local.x) < kClearBeside &&
           math::abs(local.y) < kRoomToPark;
}

/// On the bikes' trailer or its ramp, where a vehicle put down would be taken for one it carries.
bool onTheTrailer(Vec3 point) {
    const Ref<KelsaJet::CarretinhaDoJet> trailer = KelsaJet::CarretinhaDoJet::Atual();
    if (!trailer || !trailer->Montada()) return false;
    const Vec3 local = trailer->Quadro()->inverseTransformPoint(point);
    return math::abs(local.x) < kTrailerBeside && local.z > trailer->TraseiraZ() - kTrailerBehind &&
           local.z < trailer->FrenteZ() + kTrailerAhead && math::abs(local.y) < kRoomToPark;
}

/// The place moved on along its lane, a metre at a time, until the trailer is not under it.
Pose offTheTrailer(Pose place) {
    const Vec3 ahead = place.rotation * Vec3::forward();
    for (int step = 0; step < kStepsPastTheTrailer && onTheTrailer(place.position); ++step) place.position += ahead;
    return place;
}

/// The one furthest to the left: a bike's usual flank, and the driver's door.
Ref<onfoot::ApproachPoint> usualApproach(const SceneObject& vehicle) {
    const auto points = vehicle.getAllInChildren<onfoot::ApproachPoint>();
    if (points.empty()) throw StepFailed("there is no room to get on " + vehicle.name());
    return std::ranges::min(points, {}, [&](const auto& point) {
        return vehicle.transform()->inverseTransformPoint(point->targetPosition()).x;
    });
}

void mount(Driver& driver, const std::string& id) {
    const Ref<BikeDrive> drive = Find::first<BikeDrive>();
    if (!drive) throw StepFailed("there is no player in this scene");
    const Ref<GaragemDoJogador> garage = GaragemDoJogador::Instancia();
    if (!garage || !garage->Catalogo()) throw StepFailed("there is no garage in this scene");
    const GaragemDoJogador::Veiculo* entry = garage->Catalogo()->Achar(id);
    const Ref<SceneObject> model = entry ? KelsaVeiculos::CatalogoDeVeiculos::CarregarModelo(id) : nullptr;
    if (!model || !model->get<onfoot::DriveSource>()) throw StepFailed("there is no vehicle to drive called " + id);

    onfoot::CharacterMotor& player = drive->Locomocao();
    const Pose lane = nearestLane(player.position());
    Ref<SceneObject> previous = drive->isActive() ? drive->Fonte() : nullptr;
    // One left held on the bikes' trailer stays there.
    if (previous && KelsaJet::CarretinhaDoJet::Presa(previous->get<KelsaBikeIntegration::LqmBikeDriveSource>().get()))
        previous = nullptr;
    player.place(lane.transformPoint({-2.5f, 0.3f, 0}), lane.rotation);
    destroyNow(previous);
    // The player never has two of one vehicle.
    if (const auto parked = KelsaVeiculos::VeiculoDaGaragem::Achar(id)) destroyNow(parked->object());
    const Pose standing = offTheTrailer({lane.position + Vec3::up() * garage->AlturaSobreOChao(*entry), lane.rotation});
    for (const auto& parked : std::vector(KelsaVeiculos::VeiculoDaGaragem::Todos()))
        if (parked && inTheWay(parked->transform()->position(), standing) &&
            !KelsaJet::CarretinhaDoJet::Presa(parked->Moto().get()))
            destroyNow(parked->object());
    const Ref<SceneObject> vehicle = GaragemDoJogador::Nascer(*entry, model, standing);
    driver.run(kSecondsToSettle);

    const Ref<onfoot::ApproachPoint> point = usualApproach(*vehicle);
    player.place(point->targetPosition() - lane.rotation.right() * kWalkUp, lane.rotation);
    driver.run(0.2);
    // A key would switch a phone to keyboard and mouse.
    driver.execute(Device::current().isMobile() ? "tap \"Botao Montar\"" : "key F");
    if (!driver.runUntil([&] { return drive->state() == DriveState::Driving; }, kSecondsToGetOn))
        throw StepFailed("the player did not get on " + id);
    // Until the pose has blended in he may not get off again.
    driver.run(kSecondsToSettle);
}

/// The contact test bike on the nearest lane, got on the real way; a second one takes the first one's place.
void testBike(Driver& driver) {
    const Ref<BikeDrive> drive = Find::first<BikeDrive>();
    if (!drive) throw StepFailed("there is no player in this scene");
    const Ref<SceneObject> original = Resources::loadTemplate(content::kContactTestBike);
    onfoot::CharacterMotor& player = drive->Locomocao();
    const Pose lane = nearestLane(player.position());
    const Ref<SceneObject> previous = drive->isActive() ? drive->Fonte() : nullptr;
    player.place(lane.transformPoint({-2.5f, 0.3f, 0}), lane.rotation);
    destroyNow(previous);
    for (const Ref<LqmBikeDriveSource>& other : Find::all<LqmBikeDriveSource>())
        if (other->object()->name() == original->name()) destroyNow(other->object());
    const Ref<GaragemDoJogador> garage = GaragemDoJogador::Instancia();
    const GaragemDoJogador::Veiculo* vevir =
        garage && garage->Catalogo() ? garage->Catalogo()->Achar("Vevir") : nullptr;
    const float height = garage && vevir ? garage->AlturaSobreOChao(*vevir) : 0.1f;
    const Ref<SceneObject> bike = clone(original.get(), lane.position + Vec3::up() * height, lane.rotation);
    bike->setName(original->name());
    driver.run(kSecondsToSettle);

    const Ref<onfoot::ApproachPoint> point = usualApproach(*bike);
    player.place(point->targetPosition() - lane.rotation.right() * kWalkUp, lane.rotation);
    driver.run(0.2);
    driver.execute(Device::current().isMobile() ? "tap \"Botao Montar\"" : "key F");
    if (!driver.runUntil([&] { return drive->state() == DriveState::Driving; }, kSecondsToGetOn))
        throw StepFailed("the player did not get on the test bike");
    driver.run(kSecondsToSettle);
}

/// Beside the nearest car's door on that side, facing it, so that a key gets him in from there.
void standAtDoor(Driver& driver, const Step& step) {
    const Ref<BikeDrive> drive = Find::first<BikeDrive>();
    if (!drive) throw StepFailed("there is no player in this scene");
    onfoot::CharacterMotor& player = drive->Locomocao();
    const auto cars = Find::all<KelsaCarIntegration::VektDriveSource>();
    if (cars.empty()) throw StepFailed("there is no car in this scene");
    const auto car = std::ranges::min(
        cars, {}, [&](const auto& each) { return distance(each->transform()->position(), player.position()); });
    const float side = step.text(0) == "right" ? 1 : -1;
    const auto points = car->getAllInChildren<onfoot::ApproachPoint>(Inactive::Include);
    if (points.empty()) throw StepFailed("there is no door on " + car->name());
    const Transform& body = *car->transform();
    const auto outermost = std::ranges::min(
        points, {}, [&](const auto& point) { return -side * body.inverseTransformPoint(point->targetPosition()).x; });
    standPlayer(player, outermost->targetPosition() + body.right() * (side * kWalkUp),
                Quat::look(-body.right() * side));
    driver.run(0.2);
}

/// Puts something in the way at a door of the nearest car: a wall across the place where one gets in or out (`room`,
/// which also stands him where the car notices him, or `wall`, which leaves him be), or a post on his way there.
void blockDoor(Driver& driver, const Step& step) {
    const Ref<BikeDrive> drive = Find::first<BikeDrive>();
    if (!drive) throw StepFailed("there is no player in this scene");
    const auto cars = Find::all<KelsaCarIntegration::VektDriveSource>();
    if (cars.empty()) throw StepFailed("there is no car in this scene");
    onfoot::CharacterMotor& player = drive->Locomocao();
    const auto car = std::ranges::min(
        cars, {}, [&](const auto& each) { return distance(each->transform()->position(), player.position()); });
    const float side = step.text(0) == "right" ? 1 : -1;
    const Transform& body = *car->transform();
    const auto points = car->getAllInChildren<onfoot::ApproachPoint>(Inactive::Include);
    // A driven car keeps its passenger door's point switched off.
    const bool seated = step.text(1) == "wall";
    const auto door = std::ranges::find_if(points, [&](const auto& point) {
        return (seated || point->object()->activeInHierarchy()) &&
               side * body.inverseTransformPoint(point->targetPosition()).x > 0 && point->template get<BoxCollider>();
    });
    if (door == points.end()) throw StepFailed("there is no door on that side of " + car->name());
    const Vec3 point = (*door)->targetPosition();
    const BoxCollider& notice = *(*door)->get<BoxCollider>();
    const Vec3 noticed = notice.transform()->transformPoint(notice.center()).withY(point.y);
    // Far enough from the door for a post to stand between, clear of the room he needs there.
    const Vec3 away = (noticed - point).flat().normalized();
    const Vec3 standing = point + away * math::max(distance(noticed, point), 0.9f);

    const Ref<BoxCollider> block = SceneObject::create("Bloqueio de teste")->add<BoxCollider>();
    if (step.text(1) != "path") {
        block->setSize({0.1f, 2.5f, 6});
        block->transform()->setPose(point + body.right() * (side * 0.3f) + Vec3(0, 1.25f, 0), body.rotation());
    } else {
        block->setSize({0.15f, 2, 0.15f});
        block->transform()->setPose(point + away * 0.5f + Vec3(0, 1, 0), body.rotation());
    }
    if (seated) return;
    player.place(standing, Quat::look((point - standing).flat()));
    driver.run(0.2);
}

Ref<BikeDrive> activeDrive() {
    const Ref<BikeDrive> drive = Find::first<BikeDrive>();
    return drive && drive->isActive() && drive->source() ? drive : nullptr;
}

std::string rideState() {
    const Ref<BikeDrive> drive = activeDrive();
    if (!drive) return "OnFoot";
    if (const auto bike = drive->source().as<LqmBikeDriveSource>())
        return std::string(LqmBikeDriveSource::NomeDoEstado(bike->State()));
    return drive->state() == DriveState::Entering  ? "Mounting"
           : drive->state() == DriveState::Driving ? "Riding"
                                                   : "Dismounting";
}

} // namespace

void addMountCommands(Driver& driver) {
    driver.addCommand("mount ID", [&driver](const Step& step) { mount(driver, step.text(0)); });
    driver.addCommand("testbike", [&driver](const Step&) { testBike(driver); });
    driver.addCommand("door left|right", [&driver](const Step& step) { standAtDoor(driver, step); });
    driver.addCommand("doorblock left|right room|path|wall", [&driver](const Step& step) { blockDoor(driver, step); });
    driver.addField("vehicle", [] { return activeDrive() ? activeDrive()->Fonte()->name() : std::string(); });
    driver.addField("camshare", [] { return activeDrive() ? screenShare(*activeDrive()->Fonte()) : Json(); });
    driver.addField("camroom", [] { return activeDrive() ? roomBelow(*activeDrive()->Fonte()) : Json(); });
    driver.addField("camhidden", []() -> Json {
        const std::optional<float> tapado = KelsaBikeIntegration::VistaDesimpedida::Tapado();
        return tapado ? Json(*tapado) : Json();
    });
    driver.addField("camcut", [] { return Json(KelsaBikeIntegration::VistaDesimpedida::Atual().Quanto); });
    driver.addField("ride", rideState);
    // The vehicle whose door or seat he stands at on foot, that F would get him into now; null elsewhere.
    driver.addField("enterable", []() -> Json {
        const Ref<BikeDrive> drive = Find::first<BikeDrive>();
        if (!drive || drive->isActive() || !drive->isAvailable() || !drive->source()) return Json();
        return Json(drive->Fonte() ? drive->Fonte()->name() : std::string());
    });
}

} // namespace drive
