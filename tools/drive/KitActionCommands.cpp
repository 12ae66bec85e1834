#include "Commands.h"
#include "Driver.h"

#include "content/kits/KitScenes.h"
#include "engine/Prelude.h"
#include "game/kits/kqo/actions/KqoInteractable.h"
#include "game/kits/kqo/actions/KqoInteractionSystem.h"
#include "game/kits/kqo/actions/KqoSimpleDoor.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/core/KqoGameSettings.h"
#include "game/kits/kqo/fx/DestructibleObject.h"
#include "game/kits/kqo/input/KqoGameManager.h"
#include "game/kits/kqo/ui/KqoPauseMenu.h"
#include "game/kits/kqo/ui/UIInteractMessages.h"

namespace drive {
namespace {

using KqoTPS::InteractionSystem::KqoInteractionSystem;
using KqoTPS::InteractionSystem::KqoSimpleDoor;

bool inOnFootKit() {
    return Scenes::active().name() == content::kitScene::kOnFoot;
}

/// The yaw of the door nearest the kit's player.
Json kitDoorState() {
    if (!inOnFootKit()) return Json();
    const Ref<KqoTPS::KqoCharacterController> player = KqoTPS::KqoGameManager::PlayerController();
    const Vec3 from = player ? player->transform()->position() : Vec3{};
    Ref<KqoSimpleDoor> nearest;
    float best = 0;
    for (const Ref<KqoSimpleDoor>& door : Find::all<KqoSimpleDoor>()) {
        const float distance = (door->transform()->position() - from).lengthSquared();
        if (!nearest || distance < best) nearest = door, best = distance;
    }
    return nearest ? Json(nearest->Yaw()) : Json();
}

/// What the prompt would say: the text of what the player can use now, or null.
Json promptState() {
    if (!inOnFootKit()) return Json();
    const Ref<KqoTPS::UI::UIInteractMessages> prompt = Find::first<KqoTPS::UI::UIInteractMessages>();
    const std::string text = prompt ? prompt->ShownText() : std::string();
    return text.empty() ? Json() : Json(text);
}

/// How many of the yard's crates still stand whole.
Json kitCratesState() {
    if (!inOnFootKit()) return Json();
    int whole = 0;
    for (const Ref<KqoTPS::DestructibleSystem::DestructibleObject>& crate :
         Find::all<KqoTPS::DestructibleSystem::DestructibleObject>())
        whole += crate->IsFractured ? 0 : 1;
    return Json(whole);
}

/// The pause's settings card: whether it is open, and the stored values as they read back.
Json kitSettingsState() {
    if (!inOnFootKit()) return Json();
    const Ref<KqoTPS::UI::KqoPauseMenu> menu = Find::first<KqoTPS::UI::KqoPauseMenu>();
    Json state = Json::object();
    state.add("open", Json(menu && menu->IsOpen()));
    state.add("sensitive", Json(KqoTPS::KqoGameSettings::GetCameraSensitive()));
    state.add("invertvertical", Json(KqoTPS::KqoGameSettings::GetInvertVertical()));
    state.add("inverthorizontal", Json(KqoTPS::KqoGameSettings::GetInvertHorizontal()));
    return state;
}

} // namespace

void addKitActionCommands(Driver& driver) {
    driver.addField("kitdoor", kitDoorState);
    driver.addField("prompt", promptState);
    driver.addField("kitcrates", kitCratesState);
    driver.addField("kitsettings", kitSettingsState);
}

} // namespace drive
