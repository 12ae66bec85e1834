// The on-foot kit's usable things in its yard: the shed's door on its hinge, the ammunition cans and the round world's
// pull, with the player's search for what he can use.
#include "content/kits/KqoActions.h"

#include "engine/Prelude.h"
#include "engine/render/MeshRenderer.h"
#include "game/kits/kqo/actions/AmmoBox.h"
#include "game/kits/kqo/actions/KqoInteractable.h"
#include "game/kits/kqo/actions/KqoInteractionSystem.h"
#include "game/kits/kqo/actions/KqoSimpleDoor.h"
#include "game/kits/kqo/fx/GravitySphere.h"

namespace content::kqo {

namespace {

using namespace KqoTPS;

void hangDoor(const SceneObject& yard) {
    const Ref<Transform> hinge = yard.transform()->find("Porta do kit");
    const Ref<Transform> leaf = hinge ? hinge->find("Folha") : nullptr;
    if (!leaf) {
        Log::warning("[Kqo] The yard has no door \"Porta do kit\" with its leaf: it stays shut");
        return;
    }
    // It moves: out of the yard's static batch.
    if (const Ref<MeshRenderer> panel = leaf->object()->get<MeshRenderer>()) panel->setStatic(false);
    const Ref<InteractionSystem::KqoSimpleDoor> door = hinge->object()->add<InteractionSystem::KqoSimpleDoor>();
    // It swings inwards, into the shed.
    door->openEulerAngles = {0, -100, 0};
    const Ref<InteractionSystem::Interactables::KqoGeneralInteractable> handle =
        leaf->object()->add<InteractionSystem::Interactables::KqoGeneralInteractable>();
    handle->Toggle.IsToggle = true;
    handle->Toggle.ToggleOn_InteractMessage = "Hold To Interact";
    handle->Toggle.ToggleOff_InteractMessage = "Hold To Interact";
    handle->Toggle.ToggleOnEvent.add(door, &InteractionSystem::KqoSimpleDoor::OpenDoor);
    handle->Toggle.ToggleOffEvent.add(door, &InteractionSystem::KqoSimpleDoor::CloseDoor);
}

void stockAmmunition(const SceneObject& props) {
    const Ref<Transform> cans = props.transform()->find("Municao");
    if (!cans) return;
    for (int i = 0; i < cans->childCount(); ++i) cans->child(i)->object()->add<WeaponSystem::AmmoBox>();
}

void pullRoundWorld(const SceneObject& props) {
    const Ref<Transform> planet = props.transform()->find("Esfera de gravidade");
    if (!planet) return;
    const Ref<GravitySwitchSystem::GravitySphere> pull = planet->object()->add<GravitySwitchSystem::GravitySphere>();
    // Its rock is 3.5 m round: loose things a few metres off feel it, and a walker on it stands away from its centre.
    pull->Radious = 8;
    pull->DistanceToStopAligning = 5.5f;
}

} // namespace

void addYardActions(const SceneObject& props, const SceneObject& yard, SceneObject& player) {
    hangDoor(yard);
    stockAmmunition(props);
    pullRoundWorld(props);
    player.add<InteractionSystem::KqoInteractionSystem>();
}

} // namespace content::kqo
