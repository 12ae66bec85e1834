#pragma once

#include "engine/Prelude.h"

#include <string>

namespace KqoTPS::InteractionSystem {
class KqoInteractionSystem;
}

namespace KqoTPS::InteractionSystem::Interactables {

/// Something a character can use: a lever, a door, a vehicle. Each kind says itself when it can be used.
class KqoInteractable : public Behaviour {
public:
    bool InteractionEnabled = false;

    virtual ~KqoInteractable() = default;
    virtual bool CanInteract(const KqoInteractionSystem& system) const = 0;
    virtual void Interact() {}
    /// What the prompt says over it.
    virtual std::string Message() const { return {}; }

    /// The middle of its collider's bounds, or its position without one.
    Vec3 SelfCenter() const;

    void onStart();

protected:
    KqoInteractable() = default;
    KqoInteractable(const KqoInteractable&) = default;

    Ref<Collider> _collider;
};

/// The kit's toggle: which message and notification belong to each side.
struct ToggleSystem {
    bool IsToggle = false;
    std::string ToggleOn_InteractMessage;
    std::string ToggleOff_InteractMessage;
    Event<> ToggleOnEvent;
    Event<> ToggleOffEvent;
    bool IsToggleOn = false;
};

/// A plain interactable with a message, and optionally a switch between two sides.
class KqoGeneralInteractable : public KqoInteractable {
public:
    std::string InteractMessage = "Hold To Interact";
    Event<> OnInteract;
    ToggleSystem Toggle;

    KqoGeneralInteractable() { InteractionEnabled = true; }

    bool CanInteract(const KqoInteractionSystem& system) const override;
    void Interact() override;
    std::string Message() const override { return InteractMessage; }

    void onStart();
};

} // namespace KqoTPS::InteractionSystem::Interactables
