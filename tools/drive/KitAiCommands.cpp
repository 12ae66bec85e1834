/*
 * Registers the `kitai` field, which describes the computer-driven characters of the active kit
 * scene as a JSON list. The on-foot scene is handed over to kitOnFootAiState, the humanoid scene
 * gets one object per NpcBehaviour found, and other scenes give null. Each call reads the live
 * components afresh, so nothing is cached here and nothing in the scene is changed.
 */
#include "Commands.h"
#include "Driver.h"

#include "content/kits/KitScenes.h"
#include "engine/Prelude.h"
#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/HumanoidHealth.h"
#include "game/kits/pelvra/HumanoidInventory.h"
#include "game/kits/pelvra/WeaponBase.h"
#include "game/kits/pelvra/npc/NpcBehaviour.h"
#include "game/kits/pelvra/npc/Waypoint.h"

namespace drive {
namespace {

using Pelvra::Npc::NpcBehaviour;

const char* modeOf(NpcBehaviour::AITarget mode) {
    switch (mode) {
    case NpcBehaviour::AITarget::Idle: return "idle";
    case NpcBehaviour::AITarget::Waypoints: return "waypoints";
    case NpcBehaviour::AITarget::Target: return "target";
    case NpcBehaviour::AITarget::Fleeing: return "fleeing";
    }
    // The switch has no default case, so a value outside the four modes ends up here as "idle".
    return "idle";
}

Json humanoidNpc(const NpcBehaviour& npc) {
    Json entry = Json::object();
    entry.add("name", Json(npc.object()->name()));
    const bool dead = npc.humanoidHealth && npc.humanoidHealth->isDead;
    // Death outranks the AI mode: an NPC whose aiType is still Target reports "dead" once isDead
    // is set.
    entry.add("state", Json(dead ? "dead" : modeOf(npc.aiType)));
    entry.add("target", npc.target ? Json(npc.target->name()) : Json());
    // A hunting NPC is on the alert; a patrolling one is not.
    entry.add("alert", Json(npc.aiType == NpcBehaviour::AITarget::Target ? 1.f : 0.f));
    const Ref<Pelvra::Player::HumanoidCore>& core = npc.humanoidCore;
    // Without a core or its transform these keys are left out altogether, not set to null, so a
    // reader must allow for both forms.
    if (core && core->transformToRotate) {
        const Vec3 at = core->transformToRotate->position();
        entry.add("x", Json(at.x));
        entry.add("y", Json(at.y));
        entry.add("z", Json(at.z));
        entry.add("heading", Json(core->transformToRotate->rotation().eulerAngles().y));
        entry.add("armed", Json(core->equippedWeapon));
        entry.add("weapons", Json(core->humanoidInventory ? core->humanoidInventory->WeaponCount() : 0));
        // A holstered weapon can still be the currentWeapon, so both are checked. A null `mag`
        // means nothing in hand, while 0 means a weapon in hand with no rounds loaded.
        const bool inHand = core->equippedWeapon && core->currentWeapon;
        entry.add("mag", inHand ? Json(core->currentWeapon->weaponSettings.currentAmmo) : Json());
        entry.add("aiming", Json(core->isAiming));
        entry.add("speed", Json(npc.curSpeed));
        entry.add("inwall", Json(kitTrunkInSolid(at, Vec3::up())));
    }
    entry.add("health", npc.humanoidHealth ? Json(npc.humanoidHealth->GetHealth()) : Json());
    entry.add("shooting", Json(npc.wasShooting));
    entry.add("attacking", Json(npc.wasAttacking));
    entry.add("distance", Json(npc.distanceToTarget));
    const Ref<Pelvra::Npc::Waypoint>& next = npc.waypointAi.nextWaypoint;
    entry.add("waypoint", next ? Json(next->object()->name()) : Json());
    return entry;
}

/// Every AI of the kit scene that is loaded; null elsewhere.
Json kitAiState() {
    if (Scenes::active().name() == content::kitScene::kOnFoot) return kitOnFootAiState();
    if (Scenes::active().name() != content::kitScene::kHumanoid) return Json();
    // A humanoid scene without NPCs gives an empty list, which differs from the null of another
    // scene.
    Json list = Json::array();
    for (const Ref<NpcBehaviour>& npc : Find::all<NpcBehaviour>()) list.push(humanoidNpc(*npc));
    return list;
}

} // namespace

void addKitAiCommands(Driver& driver) {
    driver.addField("kitai", kitAiState);
}

} // namespace drive
