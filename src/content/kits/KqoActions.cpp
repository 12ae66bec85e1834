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
#include "game/kits/kqo/ui/UIInteractMessages.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Ui.h"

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

/// The prompt over what he can use: a dark rounded tag with the key in a light badge and the action beside it.
void addPrompt() {
    const Ref<Canvas> canvas = ui::overlay("Aviso do Kqo", 45);
    const Ref<UiRect> screen = ui::node(canvas.get(), "Tela");
    const Ref<UiRect> tag = ui::node(screen.get(), "Aviso", Placement::at(anchor::kCenter, {0.5f, 0}, {}, {300, 50}));
    ui::panel(tag.get(), "Sombra", Placement::fill({-3, -3, -3, -3}), Color(0, 0, 0, 0.28f), 14);
    ui::panel(tag.get(), "Fundo", Placement::fill(), Color::hex(0x15191d).withAlpha(0.86f), 11);
    ui::panel(tag.get(), "Filete", Placement::at({0, 0.5f}, {0, 0.5f}, {0, 0}, {4, 30}), Color::hex(0xf2b632), 2);
    const Ref<Picture> badge =
        ui::panel(tag.get(), "Tecla", Placement::at({0, 0.5f}, {0, 0.5f}, {14, 0}, {34, 34}), Color::hex(0xf1f1ec), 7);
    const Ref<Label> key = ui::label(badge.get(), "Letra", Placement::fill(), "F", 21, Color::hex(0x15191d));
    key->setBold(true);
    const Ref<Label> text = ui::label(tag.get(), "Texto", Placement::fill({60, 0, 14, 0}), "", 21,
                                      Color::hex(0xf4f4f0), TextAlign::Left);
    text->setAutoSize(14, 21);
    const Ref<UI::UIInteractMessages> prompt = canvas->object()->add<UI::UIInteractMessages>();
    prompt->PickUpMessageObject = tag->object();
    prompt->WarningText = text;
    prompt->KeyBadge = key;
    // Above the middle of the thing, so that it never covers the handle.
    prompt->Offset = {0, 0.3f, 0};
    tag->object()->setActive(false);
}

} // namespace

void addYardActions(const SceneObject& props, const SceneObject& yard, SceneObject& player) {
    hangDoor(yard);
    stockAmmunition(props);
    pullRoundWorld(props);
    player.add<InteractionSystem::KqoInteractionSystem>();
    addPrompt();
}

} // namespace content::kqo
