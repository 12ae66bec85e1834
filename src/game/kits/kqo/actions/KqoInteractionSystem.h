#pragma once

#include "engine/Prelude.h"

namespace engine {
class InputAction;
}

namespace KqoTPS::KqoInputSystem {
class KqoPlayerCharacterInputAsset;
}

namespace KqoTPS::InteractionSystem {

namespace Interactables {
class KqoInteractable;
}

/// How a character looks for something to use.
struct FindInteractablesSettings {
    LayerMask Layer = Layers::bit(0);
    /// Passes over the nearest candidate when something else stands between.
    bool AvoidObstacles = true;
    float CheckRange = 2;
    bool AutoCheck = true;
    float AutoCheckInterval = 0.5f;

    /// What the editor's reset gives: every layer that walls and the ground may be on.
    static LayerMask DefaultLayers();
};

/// A few times a second a character looks round for the nearest interactable and uses it on the interact action.
class KqoInteractionSystem : public Behaviour {
public:
    static constexpr int kOrder = 6; // after the controller's input

    /// The most colliders one search weighs.
    static constexpr int kMaxColliders = 32;

    bool UseDefaultInputs = true;
    Asset<KqoInputSystem::KqoPlayerCharacterInputAsset> Inputs;
    FindInteractablesSettings FindInteractables;
    bool InteractionEnabled = true;
    /// Set by other components to hold interactions off for a while.
    bool BlockInteractions = false;
    Event<Ref<Interactables::KqoInteractable>> OnInteract;

    Ref<Interactables::KqoInteractable> NearestInteractable() const { return m_NearestInteractable; }
    Vec3 SelfCenter() const;

    void FindNearInteractables();
    bool CanInteract(const Ref<Interactables::KqoInteractable>& interactable) const;
    void Interact(const Ref<Interactables::KqoInteractable>& interactable);

    void onStart();
    void onEnable();
    void onDisable();
    void onUpdate();

private:
    void OnInteractPressed();

    float _findInteractablesTimer = 0;
    Ref<Collider> _selfCollider;
    Ref<Interactables::KqoInteractable> m_NearestInteractable;
    /// The action whose press we listen to while enabled, so that the listener is taken off what it was put on.
    InputAction* m_ListenedAction = nullptr;
};

} // namespace KqoTPS::InteractionSystem
