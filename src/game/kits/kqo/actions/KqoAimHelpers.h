#pragma once

#include "engine/Prelude.h"
#include "game/kits/kqo/core/KqoTPSAction.h"

#include <string>
#include <vector>

namespace KqoTPS::CameraSystems {
class KqoCameraController;
}

namespace KqoTPS::ActionScripts {

/// Aims where the mouse points, for games seen from above or from the side: the point goes into the brain's
/// `LookAtPosition` every frame.
class AimOnMousePosition : public KqoTPSActions::KqoTPSAction {
public:
    static constexpr int kOrder = 7; // after the controller's input, before the brain turns to the aim

    /// One point for every character that aims by the mouse.
    static inline Vec3 AimPosition;
    bool Enabled = true;
    /// Off the surface under the cursor, so that the aim is not inside it.
    float NormalOffset = 0.1f;
    /// Keeps the last aim while the cursor points at nothing.
    bool PreventResetingAimPosition = false;
    bool TwoDimensional = false;

    void onUpdate();
};

/// Aims along the right stick (or the phone's look field) around the item's pivot.
class AimOnRightJoystickDirection : public KqoTPSActions::KqoTPSAction {
public:
    static constexpr int kOrder = 7;

    static inline Vec3 AimPosition;
    Ref<CameraSystems::KqoCameraController> cameraController;
    bool Enabled = true;
    float DistanceFromCenter = 5;
    float UpOffset = 0;
    bool FireModeWhenHasJoystickDirection = true;
    bool SidescrollerAimMode = false;
    float AngleAdjust = 0.1f;
    float AngleAdjustThreshold = 1;
    /// The last direction the stick gave; it stays when the stick is let go.
    float Xinput = 0;
    float Yinput = 0;
    bool IsUsingJoystick = false;

    void onStart();
    void onUpdate();
};

/// Hands the character's aim to the mouse helper, or to the stick's while a gamepad or the phone's controls are in
/// use, and keeps his own aim by the camera off while it has either.
class KqoAimControlSwitcher : public Behaviour {
public:
    static constexpr int kOrder = 6; // before the helpers, after the controller's input

    Ref<AimOnMousePosition> Mouse;
    Ref<AimOnRightJoystickDirection> Stick;
    Ref<KqoCharacterController> Character;
    /// For a camera that the stick also turns: the stick at rest aims where the camera looks.
    bool StickRestsForward = true;

    /// Whether the stick's helper has the aim now.
    static bool StickAims();

    void onStart();
    void onUpdate();
    void onDisable();
};

struct TargetTagOffset {
    std::string Tag;
    float UpOffset = 0;

    /// The offset of the first entry with the object's tag; 0 without an object, a list or an entry.
    static float GetUpOffset(const std::vector<TargetTagOffset>* list, const SceneObject* object);
};

} // namespace KqoTPS::ActionScripts

namespace KqoTPS::CameraSystems {

/// On the camera rig: eases the camera's target angles towards a tagged thing under the screen's centre.
class CameraAimAssistent : public Behaviour {
public:
    static constexpr int kOrder = 70; // before the camera eases to its angles in the late update

    Ref<KqoCameraController> targetCamera;
    float DistanceToDetect = 50;
    /// The share of the remaining angle taken in a second.
    float AssistentForce = 3;
    LayerMask TargetLayer = 0;
    std::vector<ActionScripts::TargetTagOffset> TargetsTagsAndOffsets{{"Enemy", 1}};
    std::vector<std::string> AllTags;

    const Ref<SceneObject>& ObjectInCameraCenter() const { return m_ObjectInCameraCenter; }
    float UpOffset() const;

    void onStart();
    void onUpdate();

private:
    Ref<SceneObject> m_ObjectInCameraCenter;
};

} // namespace KqoTPS::CameraSystems
