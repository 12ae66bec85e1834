/*
 * Gives interactables their centre and the general kind its use: a use raises events and, for a
 * toggle, flips the side and its message.
 */
#include "game/kits/kqo/actions/KqoInteractable.h"

#include "engine/physics/Collider.h"

namespace KqoTPS::InteractionSystem::Interactables {

Vec3 KqoInteractable::SelfCenter() const {
    return _collider ? _collider->bounds().center : transform()->position();
}

void KqoInteractable::onStart() {
    _collider = get<Collider>();
}

bool KqoGeneralInteractable::CanInteract(const KqoInteractionSystem&) const {
    return InteractionEnabled;
}

void KqoGeneralInteractable::onStart() {
    // The base's start is not virtual and is hidden here; without this call SelfCenter would have
    // no collider to use.
    KqoInteractable::onStart();
    if (Toggle.IsToggle)
        InteractMessage = Toggle.IsToggleOn ? Toggle.ToggleOff_InteractMessage : Toggle.ToggleOn_InteractMessage;
}

void KqoGeneralInteractable::Interact() {
    Log::info("Interacted with {}", name());
    // Raised before the flip, so listeners still read the old side.
    OnInteract.raise();
    if (!Toggle.IsToggle) return;
    Toggle.IsToggleOn = !Toggle.IsToggleOn;
    if (Toggle.IsToggleOn) {
        // The message names the next use, so the on side offers turning off.
        InteractMessage = Toggle.ToggleOff_InteractMessage;
        Toggle.ToggleOnEvent.raise();
    } else {
        InteractMessage = Toggle.ToggleOn_InteractMessage;
        Toggle.ToggleOffEvent.raise();
    }
}

} // namespace KqoTPS::InteractionSystem::Interactables
