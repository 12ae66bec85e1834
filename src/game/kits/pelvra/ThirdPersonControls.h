#pragma once

#include "engine/Prelude.h"
#include "engine/input/Key.h"
#include "engine/input/Mouse.h"
#include "game/kits/pelvra/core/EditorGuide.h"

#include <array>
#include <optional>

namespace Pelvra::Camera {
class CameraCore;
}

namespace Pelvra::Player {

class HumanoidCore;
class HumanoidEmotes;
class HumanoidEquipment;
class HumanoidPickup;

/// Keyboard and mouse for the player's kit character: movement, camera, stance and weapon keys.
class ThirdPersonControls : public Behaviour {
public:
    enum class AimMode { Hold = 0, Toggle = 1 };
    enum class RunMode { Hold = 0, Toggle = 1 };

    Ref<HumanoidCore> humanoidCore;
    /// Optional.
    Ref<HumanoidEquipment> humanoidEquipment;
    Ref<HumanoidEmotes> humanoidEmotes;
    /// Optional.
    Ref<HumanoidPickup> humanoidPickup;
    Ref<Camera::CameraCore> cameraCore;
    bool canSwitchAimSide = true;
    bool autoLean = true;
    AimMode aimMode = AimMode::Hold;
    float aimCameraDifference = 0.3f;
    float swimCameraDifference = -0.3f;
    float aimIsRightSide = 0;
    bool useDebug = false;
    float targetOffsetYGrounded = 1.5f;
    float targetOffsetYSwimming = 2.5f;
    RunMode runMode = RunMode::Hold;
    Key jumpKey = Key::Space;
    Key runKey = Key::LeftShift;
    Key crouchKey = Key::C;
    MouseButton shootKey = MouseButton::Left;
    MouseButton aimKey = MouseButton::Right;
    Key switchAimSideKey = Key::T;
    Key reloadKey = Key::R;
    Key pickUpWeaponKey = Key::E;
    Key equipWeaponKey = Key::Tab;
    /// Degrees per unit of mouse axis.
    float mouseSensitivity = 3;
    Vec2 movementAxis;
    Vec2 cameraAxis;
    /// The weapon keys 1 to 9.
    std::array<Key, 9> keyCodes{Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5,
                                Key::Digit6, Key::Digit7, Key::Digit8, Key::Digit9};
    std::array<Key, 2> numKeys{Key::Keypad0, Key::Keypad1};
    bool loadedEquipmentPlugin = false;
    bool loadedPickupPlugin = false;
    bool sideCollision = false;
    bool currentSideCollision = false;
    bool oppositeSideCollision = false;
    float originalSide = 0;
    /// With `useDebug`, while aiming armed: the camera's forward ray and the barrel's line to what that ray hits.
    std::array<std::optional<Core::GuideLine>, 2> debugLines;

    void SwitchCameraSide();
    /// Cover within `distance` ahead with open space towards the camera's side.
    bool SomethingInFrontAim(float distance) const;

    /// After the animation: the aim pose.
    static constexpr int kOrder = 50;
    void onStart();
    void onUpdate();
    void onLateUpdate();

private:
    void HandleCameraTarget();
    void HandleKeyPress();
    void PlayerMovement();
    void DebugAim();
    bool SideBlocked(float side) const;
    void AimPose(HumanoidCore& core, const Transform& camera);
    void RelaxedPose(HumanoidCore& core, const Transform& camera);
};

} // namespace Pelvra::Player
