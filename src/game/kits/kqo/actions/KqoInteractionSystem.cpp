/*
 * Finds the interactable nearest to a character on a timer and uses it when the interact action
 * starts. The search stores its result in m_NearestInteractable, and a press acts on that stored
 * result without searching again. Whether a use is allowed is asked at the moment of use, so a
 * block set between search and press still holds.
 */
#include "game/kits/kqo/actions/KqoInteractionSystem.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/kits/kqo/actions/KqoInteractable.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/input/KqoPlayerCharacterInputAsset.h"

#include <algorithm>
#include <array>

namespace KqoTPS::InteractionSystem {

using Interactables::KqoInteractable;

LayerMask FindInteractablesSettings::DefaultLayers() {
    LayerMask mask = 0;
    for (const char* name : {"Default", "Ignore Raycast", "Wall", "Walls", "Obstacle", "Obstacles", "Terrain"})
        mask |= Layers::mask({name});
    return mask;
}

Vec3 KqoInteractionSystem::SelfCenter() const {
    return _selfCollider ? _selfCollider->bounds().center : transform()->position();
}

void KqoInteractionSystem::onStart() {
    _selfCollider = get<Collider>();
    if (!Inputs)
        if (const Ref<KqoCharacterController> character = get<KqoCharacterController>()) Inputs = character->Inputs;
    // The start comes after the first enabling; listen now that the asset is known.
    if (isActiveAndEnabled()) onEnable();
}

void KqoInteractionSystem::onEnable() {
    // A listener already in place ends this early, so onStart may call it again without a second
    // subscription.
    if (m_ListenedAction || !Inputs || !Inputs->InteractAction) return;
    m_ListenedAction = Inputs->InteractAction;
    m_ListenedAction->started.add(this, &KqoInteractionSystem::OnInteractPressed);
}

void KqoInteractionSystem::onDisable() {
    // Taken off here, not only on destruction: else each enabling adds one more and a press interacts twice.
    if (!m_ListenedAction) return;
    m_ListenedAction->started.remove(this, &KqoInteractionSystem::OnInteractPressed);
    m_ListenedAction = nullptr;
}

void KqoInteractionSystem::OnInteractPressed() {
    if (UseDefaultInputs) Interact(m_NearestInteractable);
}

void KqoInteractionSystem::onUpdate() {
    if (!FindInteractables.AutoCheck) return;
    _findInteractablesTimer += Time::delta();
    // At the default 0.5 a press may act on a result about half a second old. The timer restarts
    // from zero, so one long frame brings one search, not several.
    if (_findInteractablesTimer > FindInteractables.AutoCheckInterval) {
        _findInteractablesTimer = 0;
        FindNearInteractables();
    }
}

void KqoInteractionSystem::FindNearInteractables() {
    const Vec3 c = SelfCenter();
    std::array<Ref<Collider>, kMaxColliders> found;
    const int count = Physics::overlap(Probe::sphere(c, FindInteractables.CheckRange), found, FindInteractables.Layer);
    // Cleared first, so each early return below leaves nothing to use.
    m_NearestInteractable = nullptr;
    // With no colliders min_element would return the range's end, which must not be taken as a
    // candidate.
    if (count == 0) return;
    const auto distance = [&](const Ref<Collider>& collider) {
        // Squared lengths order the same as lengths. This measures to the object's position, while
        // the ray below aims at the middle of its bounds.
        return (collider->transform()->position() - c).lengthSquared();
    };
    const Ref<Collider> candidate =
        *std::min_element(found.begin(), found.begin() + count,
                          [&](const Ref<Collider>& a, const Ref<Collider>& b) { return distance(a) < distance(b); });
    if (FindInteractables.AvoidObstacles) {
        const std::optional<RayHit> hit =
            Physics::raycastBetween(c, candidate->bounds().center, FindInteractables.Layer, Triggers::Ignore);
        // A ray that hits nothing lets the candidate through, as happens with a trigger, which the
        // ray ignores.
        if (hit && hit->collider != candidate) return;
    }
    // The collider may sit on a child of the interactable. One that belongs to none gives null,
    // which CanInteract turns down.
    m_NearestInteractable = candidate->getInParent<KqoInteractable>(Inactive::Include);
}

bool KqoInteractionSystem::CanInteract(const Ref<KqoInteractable>& interactable) const {
    return interactable && InteractionEnabled && !BlockInteractions && interactable->CanInteract(*this);
}

void KqoInteractionSystem::Interact(const Ref<KqoInteractable>& interactable) {
    if (!CanInteract(interactable)) return;
    // The interactable acts before the event, so listeners find its state already changed.
    interactable->Interact();
    OnInteract.raise(interactable);
}

} // namespace KqoTPS::InteractionSystem
