/*
 * Chooses one prompt late in each frame and hangs it over what it speaks of. Cover comes first,
 * then the nearest interactable, then the item to pick up, and the first that applies ends the
 * search. The cover, interaction and inventory components supply the candidates, and
 * UIElementToWorldPosition does the placing. All three cases share one message object and one
 * label.
 */
#include "game/kits/kqo/ui/UIInteractMessages.h"

#include "engine/ui/Label.h"
#include "game/kits/kqo/actions/KqoCoverController.h"
#include "game/kits/kqo/actions/KqoCoverTrigger.h"
#include "game/kits/kqo/actions/KqoInteractable.h"
#include "game/kits/kqo/actions/KqoInteractionSystem.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/core/KqoInventory.h"
#include "game/kits/kqo/core/KqoItem.h"
#include "game/kits/kqo/input/KqoGameManager.h"
#include "game/kits/kqo/input/KqoInputManager.h"
#include "game/kits/kqo/ui/UIElementToWorldPosition.h"

namespace KqoTPS::UI {

using InteractionSystem::KqoInteractionSystem;
using InteractionSystem::Interactables::KqoGeneralInteractable;
using InteractionSystem::Interactables::KqoInteractable;

void UIInteractMessages::Show(bool shown) {
    if (PickUpMessageObject && PickUpMessageObject->activeSelf() != shown) PickUpMessageObject->setActive(shown);
}

std::string UIInteractMessages::ShownText() const {
    // This asks the object's own flag, so a prompt under an inactive parent still reports its
    // text.
    if (!PickUpMessageObject || !PickUpMessageObject->activeSelf()) return {};
    return WarningText ? WarningText->text() : std::string();
}

void UIInteractMessages::onStart() {
    // A controller set beforehand is kept; otherwise it is looked up this once, and without a
    // player at that moment the cover prompt stays out of use.
    if (PlayerCover) return;
    if (const Ref<KqoCharacterController> player = KqoGameManager::PlayerController())
        PlayerCover = player->get<ActionScripts::KqoCoverController>();
}

void UIInteractMessages::onLateUpdate() {
    const Ref<KqoCharacterController> player = KqoGameManager::PlayerController();
    if (!player) {
        Show(false);
        return;
    }
    if (KeyBadge) {
        const bool touch = KqoGameManager::IsMobileControls();
        // The key badge must be the opposite of touch, so equal flags mean that it is in the wrong
        // state: with touch true, an active badge is switched off.
        if (KeyBadge->object()->activeSelf() == touch) KeyBadge->object()->setActive(!touch);
        KeyBadge->setText(KqoInputSystem::KqoInputManager::IsUsingGamepad() ? GamepadKey : KeyboardKey);
        if (TouchBadge && TouchBadge->activeSelf() != touch) TouchBadge->setActive(touch);
    }
    // A wall to take cover at comes before anything to use or pick up.
    if (PlayerCover) {
        const Ref<ActionScripts::KqoCoverTrigger>& trigger = PlayerCover->CurrentCoverTrigger();
        // In cover already, or with AutoMode on, there is nothing to ask of the player, and the
        // search goes on below.
        if (trigger && !PlayerCover->IsCovering() && !PlayerCover->AutoMode) {
            Show(true);
            if (PickUpMessageObject) {
                const Vec3 wall = trigger->GetCoverWallClosestPoint(PlayerCover->transform()->position());
                // Half the trigger's height lifts the prompt from the closest wall point: a height
                // of 2 raises it by 1 along the player's up.
                UIElementToWorldPosition::SetUIWorldPosition(
                    *PickUpMessageObject, wall + PlayerCover->Up() * (trigger->Height() / 2), Offset);
            }
            if (WarningText) WarningText->setText(CoverLabelText);
            return;
        }
        Show(false);
    }
    const Ref<InventorySystem::KqoInventory>& inventory = player->Inventory;
    if (!inventory) {
        Show(false);
        // Without an inventory the whole object goes off, not just the prompt.
        object()->setActive(false);
        return;
    }
    const Ref<KqoInteractionSystem> search = player->get<KqoInteractionSystem>();
    const Ref<KqoInteractable> nearest = search ? search->NearestInteractable() : nullptr;
    // A nearest interactable exists only if the search does, so the later uses of search need no
    // check of their own.
    if (nearest && search->CanInteract(nearest) && !search->BlockInteractions) {
        Show(true);
        if (PickUpMessageObject)
            UIElementToWorldPosition::SetUIWorldPosition(*PickUpMessageObject, nearest->SelfCenter(), Offset);
        if (WarningText) {
            // A general interactable brings its own message; other kinds get the shared label
            // text.
            const auto* general = dynamic_cast<const KqoGeneralInteractable*>(nearest.get());
            WarningText->setText(general ? general->InteractMessage : InteractLabelText);
        }
        return;
    }
    const Ref<InventorySystem::KqoItem>& item = inventory->ItemToPickUp;
    Show(bool(item));
    if (item && SetMessagePositionToItemPosition && PickUpMessageObject)
        UIElementToWorldPosition::SetUIWorldPosition(*PickUpMessageObject, item->transform()->position(), Offset);
    if (ShowItemNameOnText && WarningText && item) WarningText->setText(PickUpLabelText + item->ItemName);
}

} // namespace KqoTPS::UI
