#include "Commands.h"
#include "Driver.h"
#include "Spot.h"

#include "engine/physics/Physics.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/camera/CharacterCamera.h"
#include "framework/onfoot/model/ModelManager.h"
#include "game/character/CatalogoDePersonagens.h"
#include "game/character/PrimeiraPessoa.h"

namespace drive {
namespace {

/// A marker may lie a little under the floor that is drawn over it.
constexpr float kLiftAtMarkers = 0.1f;
/// A point given this little under a floor still stands him on it, as his step would.
constexpr float kStepUp = 0.5f;
constexpr float kSky = 1500;

Ref<onfoot::CharacterMotor> findPlayer() {
    const Ref<onfoot::CharacterCamera> camera = Find::first<onfoot::CharacterCamera>();
    return camera ? camera->character() : nullptr;
}

float headingOf(Quat rotation) {
    const Vec3 forward = rotation.forward();
    return math::repeat(std::atan2(forward.x, forward.z) * math::kRadToDeg, 360);
}

Pose destination(const Step& step) {
    if (step.count() != 1) return {step.vector(0), Quat::euler(0, step.number(3), 0)};
    const Ref<SceneObject> marker = Find::byName(step.text(0), Inactive::Include);
    if (!marker) throw StepFailed("there is no place called " + step.text(0));
    const Pose pose = marker->transform()->pose();
    return {pose.position + Vec3::up() * kLiftAtMarkers, Quat::euler(0, headingOf(pose.rotation), 0)};
}

/// The world's own solids: neither a vehicle, nor a body that moves, nor anyone on foot.
bool isGround(const RayHit& hit) {
    return hit.collider && !hit.body && !hit.collider->getInParent<onfoot::CharacterMotor>();
}

/// A point under the map, with ground over it and nothing under it to stand on, would leave him falling until the
/// game's guard put him back somewhere else.
void refuseUnderTheGround(Vec3 at) {
    const Vec3 top = at + Vec3::up() * kStepUp;
    std::array<RayHit, 16> hits;
    const int below = Physics::raycastAll(top, Vec3::down(), hits, kSky, Layers::kAll, Triggers::Ignore);
    if (std::ranges::any_of(std::span(hits).first(below), isGround)) return;
    const int above =
        Physics::raycastAll(top + Vec3::up() * kSky, Vec3::down(), hits, kSky, Layers::kAll, Triggers::Ignore);
    for (const RayHit& hit : std::span(hits).first(above))
        if (isGround(hit))
            throw StepFailed(fmt::format("({:.2f}, {:.2f}, {:.2f}) lies {:.2f} m under '{}', with no ground below it",
                                         at.x, at.y, at.z, hit.point.y - at.y, hit.collider->object()->name()));
}

void place(Driver& driver, const Step& step) {
    const Pose pose = destination(step);
    refuseUnderTheGround(pose.position);
    waitForTheRelease(driver);
    if (placeKitPlayer(pose)) return;
    const Ref<onfoot::CharacterMotor> player = findPlayer();
    if (!player) throw StepFailed("there is no player in this scene");
    standPlayer(*player, pose.position, pose.rotation);
}

Pose playerPose() {
    if (const std::optional<Pose> car = demoCarPose()) return *car;
    if (const std::optional<Pose> car = kitCarPose()) return *car;
    if (const std::optional<Pose> kit = kitPlayerPose()) return *kit;
    const Ref<onfoot::CharacterMotor> player = findPlayer();
    return player ? player->transform()->pose() : Pose();
}

void watch(Driver& driver, const Step& step) {
    constexpr Vec3 kChest(0, 0.95f, 0);
    const Pose player{playerPose().position, Quat::euler(0, headingOf(playerPose().rotation), 0)};
    const Vec3 eye = player.transformPoint(step.vector(0)), target = player.position + kChest;
    driver.execute(fmt::format("look {} {} {} {} {} {} {}", eye.x, eye.y, eye.z, target.x, target.y, target.z,
                               step.number(3, 40)));
}

/// Puts the free camera square before a canvas in the world.
void closeUp(Driver& driver, const Step& step) {
    const Ref<SceneObject> canvas = Find::byName(step.text(0));
    if (!canvas) throw StepFailed("there is no object called " + step.text(0));
    const Vec3 target = canvas->transform()->position();
    const Vec3 eye = target - canvas->transform()->forward() * step.number(1);
    driver.execute(fmt::format("look {} {} {} {} {} {} 18", eye.x, eye.y, eye.z, target.x, target.y, target.z));
}

void wearSkin(const Step& step) {
    const Ref<onfoot::ModelManager> manager = findPlayer() ? findPlayer()->get<onfoot::ModelManager>() : nullptr;
    const Ref<Transform> model = manager ? manager->transform()->find(step.text(0)) : nullptr;
    if (!model) throw StepFailed("the player has no skin called " + step.text(0));
    manager->setActiveModel(model->object());
}

} // namespace

void addPlayerCommands(Driver& driver) {
    driver.addCommand("place X Y Z HEADING | NAME", [&driver](const Step& step) { place(driver, step); });
    driver.addCommand("watch X Y Z [FOV]", [&driver](const Step& step) { watch(driver, step); });
    driver.addCommand("closeup NAME METRES", [&driver](const Step& step) { closeUp(driver, step); });
    driver.addCommand("skin NAME", wearSkin);
    driver.addField("x", [] { return playerPose().position.x; });
    driver.addField("y", [] { return playerPose().position.y; });
    driver.addField("z", [] { return playerPose().position.z; });
    driver.addField("heading", [] { return headingOf(playerPose().rotation); });
    // What the player's own camera shows: "bike" and "first" are his eyes, and null is some other camera.
    driver.addField("view", []() -> Json {
        using KelsaPersonagem::PrimeiraPessoa;
        if (PrimeiraPessoa::NaMotoAgora()) return "bike";
        const Ref<onfoot::CharacterCamera> camera = Find::first<onfoot::CharacterCamera>();
        if (!camera || !camera->enabled()) return Json();
        return camera->isFirstPerson() ? "first" : "third";
    });
    // The chosen character's id, which the next entry into the city makes the player.
    driver.addField("character", []() -> Json {
        const Asset<KelsaPersonagem::CatalogoDePersonagens> catalogo =
            KelsaPersonagem::CatalogoDePersonagens::Carregar();
        const KelsaPersonagem::CatalogoDePersonagens::Personagem* escolhido =
            catalogo ? catalogo->Escolhido() : nullptr;
        return escolhido ? Json(escolhido->Id) : Json();
    });
    // The model he is on show as now.
    driver.addField("skin", []() -> Json {
        const Ref<onfoot::ModelManager> manager = findPlayer() ? findPlayer()->get<onfoot::ModelManager>() : nullptr;
        return manager && manager->activeModel() ? Json(manager->activeModel()->name()) : Json();
    });
    driver.addField("firstperson", [] { return KelsaPersonagem::PrimeiraPessoa::Ligada(); });
}

} // namespace drive
