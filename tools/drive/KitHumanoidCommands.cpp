/*
 * Reads and places the player of whichever kit scene is loaded. The state, pose and placement
 * functions each try their on-foot counterpart first and turn to the humanoid kit's player only
 * when that one reports no player, so callers need not know which kit is running. Pose and
 * placement both go through modelOf, so the transform that is read is also the one that is
 * written. The `kitplayer` field adds scene-wide counts, such as limp characters and moving props,
 * to the player's own values.
 */
#include "Commands.h"
#include "Driver.h"

#include "content/kits/KitScenes.h"
#include "engine/Prelude.h"
#include "engine/physics/RigidBody.h"
#include "game/kits/pelvra/CameraCore.h"
#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/HumanoidEmotes.h"
#include "game/kits/pelvra/HumanoidFootsteps.h"
#include "game/kits/pelvra/HumanoidHealth.h"
#include "game/kits/pelvra/HumanoidInventory.h"
#include "game/kits/pelvra/TransformPathMaker.h"
#include "game/kits/pelvra/WeaponBase.h"
#include "game/kits/pelvra/items/ItemPickup.h"

namespace drive {
namespace {

using Pelvra::Player::HumanoidCore;

// NPCs carry a HumanoidCore as well, so the type has to be checked. The first core of type Player
// wins, and null means another scene or no player.
Ref<HumanoidCore> kitPlayer() {
    if (Scenes::active().name() != content::kitScene::kHumanoid) return nullptr;
    for (const Ref<HumanoidCore>& core : Find::all<HumanoidCore>())
        if (core->humanoidType == HumanoidCore::Type::Player) return core;
    return nullptr;
}

// The animator's transform is preferred as the visible body, with transformToRotate as the
// fallback. That one may be null too, so callers test the result.
Ref<Transform> modelOf(const HumanoidCore& core) {
    return core.playerAnimator ? core.playerAnimator->transform() : core.transformToRotate;
}

// The order of the tests decides when several flags hold at once: a limp character is "ragdoll"
// whatever else is set, and one who swims with crouch set reads "swimming".
const char* stanceOf(const HumanoidCore& core) {
    if (core.Ragdolled()) return "ragdoll";
    if (core.isClimbing) return "climbing";
    if (core.isSwimming) return "swimming";
    if (core.crouch) return "crouched";
    return core.runKeyPressed > 1.5f ? "running" : "walking";
}

Json kitPlayerState() {
    // A null answer means that there is no on-foot player, and only then is the humanoid kit
    // asked. Its keys therefore never mix with those built below.
    if (Json onFoot = kitOnFootPlayerState(); !onFoot.isNull()) return onFoot;
    const Ref<HumanoidCore> core = kitPlayer();
    if (!core) return Json();
    Json state = Json::object();
    state.add("state", Json(stanceOf(*core)));
    const Ref<Pelvra::Player::HumanoidHealth> health = core->get<Pelvra::Player::HumanoidHealth>();
    state.add("health", health ? Json(health->GetHealth()) : Json());
    const Ref<Pelvra::Weapon::WeaponBase>& weapon = core->currentWeapon;
    // Ammunition and weapon name are reported only for a weapon that is out. `spread` further down
    // needs just a current weapon, so it can be non-zero while the weapon is holstered.
    const bool inHand = core->equippedWeapon && weapon;
    state.add("mag", inHand ? Json(weapon->weaponSettings.currentAmmo) : Json());
    state.add("reserve", inHand ? Json(weapon->weaponSettings.reloadBullets) : Json());
    // What the checks of a play script look at besides.
    const Ref<RigidBody>& body = core->rb;
    // `speed` is horizontal only and `fall` is the downward speed, positive when sinking. A
    // velocity of (3, -5, 4) gives speed 5 and fall 5, and a rising player has a negative fall.
    state.add("speed", Json(body ? body->velocity().flat().length() : 0.f));
    state.add("fall", Json(body ? -body->velocity().y : 0.f));
    state.add("grounded", Json(core->grounded));
    state.add("aiming", Json(core->isAiming));
    state.add("capsule", Json(core->capsuleSize));
    // The key is missing when there is no model to test, so absence does not mean that he is clear
    // of walls.
    if (const Ref<Transform> model = modelOf(*core))
        state.add("inwall", Json(kitTrunkInSolid(model->position(), Vec3::up())));
    if (const Ref<Pelvra::Camera::CameraCore> rig = Find::first<Pelvra::Camera::CameraCore>()) {
        state.add("camera", Json(rig->currentCamDistance));
        state.add("shoulder", Json(rig->targetOffset.x));
        state.add("camerayaw", Json(rig->cameraXAxis));
        state.add("camerapitch", Json(rig->cameraZAxis));
    }
    const Ref<Pelvra::Player::HumanoidInventory> inventory = core->get<Pelvra::Player::HumanoidInventory>();
    state.add("weapons", Json(inventory ? inventory->WeaponCount() : 0));
    state.add("items", Json(inventory ? inventory->ItemCount() : 0));
    state.add("weapon", inHand ? Json(weapon->weaponSettings.weapon) : Json());
    state.add("switching", Json(core->switchingWeapons));
    state.add("spread", Json(weapon ? weapon->currentRecoil : 0.f));
    const Ref<Pelvra::Player::HumanoidEmotes> emotes = core->get<Pelvra::Player::HumanoidEmotes>();
    state.add("emoting", Json(emotes && emotes->isEmoting));
    const Ref<Pelvra::Player::HumanoidFootsteps> steps = core->get<Pelvra::Player::HumanoidFootsteps>();
    state.add("floor", steps ? Json(steps->groundType) : Json());
    // The scene's other kit characters lying limp: what a rocket knocked down.
    int down = 0;
    for (const Ref<HumanoidCore>& other : Find::all<HumanoidCore>())
        if (other != core && other->Ragdolled()) ++down;
    state.add("down", Json(down));
    // The collectables still lying about to be taken.
    int pickups = 0;
    for (const Ref<Pelvra::Core::ItemPickup>& item : Find::all<Pelvra::Core::ItemPickup>())
        if (item->enabled()) ++pickups;
    state.add("pickups", Json(pickups));
    // Loose crates and drums sent moving, by a burst or a shove.
    int pushed = 0;
    // Five conditions keep out what is not a pushed prop: kinematic bodies, those tagged "Bone",
    // the player's own body, and bodies that are too slow or too light. A mass of 10 moving at 0.6
    // counts; the same mass at exactly 0.5 does not, as the speed limit is strict and the mass
    // limit is not.
    for (const Ref<RigidBody>& body : Find::all<RigidBody>())
        if (!body->isKinematic() && !body->object()->hasTag("Bone") && body != core->rb &&
            body->velocity().length() > 0.5f && body->mass() >= 10)
            ++pushed;
    state.add("pushed", Json(pushed));
    return state;
}

} // namespace

std::optional<Pose> kitPlayerPose() {
    if (const std::optional<Pose> onFoot = kitOnFootPlayerPose()) return onFoot;
    const Ref<HumanoidCore> core = kitPlayer();
    const Ref<Transform> model = core ? modelOf(*core) : nullptr;
    if (!model) return std::nullopt;
    return model->pose();
}

// Returns false when there is no player to place, and throws when there is one whose present state
// forbids it. A caller can thus tell "not a kit scene" from "not now".
bool placeKitPlayer(const Pose& pose) {
    if (placeKitOnFootPlayer(pose)) return true;
    const Ref<HumanoidCore> core = kitPlayer();
    const Ref<Transform> model = core ? modelOf(*core) : nullptr;
    if (!model) return false;
    if (core->Ragdolled()) throw StepFailed("the kit's player lies limp; he cannot be placed until he is up");
    // A climb under way would carry him back to its ledge.
    if (core->pathMaker) core->pathMaker->Reset();
    if (const Ref<RigidBody>& body = core->rb) {
        // Without this he would arrive still moving at his old speed. A kinematic body is not
        // driven by its velocity, so it is left alone.
        if (!body->isKinematic()) body->setVelocity({});
        body->setPosition(pose.position);
        body->setRotation(pose.rotation);
    }
    // The model's transform need not be the body's own, so it is moved as well; otherwise the
    // figure and its physics could end up apart.
    model->setPose(pose.position, pose.rotation);
    // The core keeps a rotation of its own, which would still hold the old facing if it were not
    // set along with the rest.
    core->rotationAux = pose.rotation;
    return true;
}

void addKitHumanoidCommands(Driver& driver) {
    driver.addField("kitplayer", kitPlayerState);
}

} // namespace drive
