#pragma once

#include "game/kits/kqo/core/KqoCharacterBrain.h"

namespace KqoTPS::KqoInputSystem {
class KqoPlayerCharacterInputAsset;
}

namespace KqoTPS {

/// The player's character: the brain driven by the input asset's queries once a frame, relative to his camera, while
/// `UseDefaultControllerInput` is set. Computer characters carry one too, with that switched off by their AI.
class KqoCharacterController : public CharacterBrain::KqoCharacterBrain {
public:
    static constexpr int kOrder = 5; // reads input before the brain moves

    bool UseDefaultControllerInput = true;
    Asset<KqoInputSystem::KqoPlayerCharacterInputAsset> Inputs;
    /// Tap to toggle: a second press of crouch stands him up, and so for prone and run.
    bool ToggleCrouch = true;
    /// His aim follows the camera's crosshair; an aim helper that writes `LookAtPosition` itself turns it off.
    bool AimWithCamera = true;

    /// Stops locomotion, and restores it after `duration` seconds of game time unless that is 0.
    void DisableLocomotion(float duration);
    /// Lets him move again without touching `CanMove`.
    void EnableMove();

    void onCreate();
    void onUpdate();

private:
    /// Reads the asset's queries into the brain's inputs.
    void ReadPlayerInput();
    Routine EnableMoveLater(float duration);

    bool m_ReportedNoInputs = false;
};

} // namespace KqoTPS
