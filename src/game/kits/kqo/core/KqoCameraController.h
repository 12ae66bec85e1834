#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Physics.h"

namespace engine {
class Camera;
}

namespace KqoTPS {
class KqoCharacterController;
}

namespace KqoTPS::CameraSystems {

/// The third-person camera: it orbits its character by the look input, eases to its target angles, pulls in over
/// the shoulder while he aims, keeps out of walls, and finds what lies under the screen's centre for his aim.
class KqoCameraController : public Behaviour {
public:
    static constexpr int kOrder = 80; // after the characters have moved

    Ref<engine::Camera> mCamera;
    Ref<KqoCharacterController> TPSCharacter;
    LayerMask CrosshairRaycastLayerMask = Physics::kDefaultMask;
    LayerMask CameraCollisionLayers = Physics::kDefaultMask;

    /// The pitch and yaw, in degrees, that the camera eases towards; the aim assist pulls them.
    float rotxtarget = 8;
    float rotytarget = 0;
    float MinPitch = -60;
    float MaxPitch = 70;
    /// Degrees a unit of look input turns, times the stored sensitivity: the mouse's unit is its delta scaled by the
    /// asset, a fifth of a pixel across.
    float Sensitivity = 0.75f;
    float RotationSmooth = 18;

    /// Above the character's feet, the point it orbits.
    float PivotHeight = 1.55f;
    float Distance = 3.2f;
    float AimDistance = 1.6f;
    /// Sideways to the right of the pivot: the over-the-shoulder view.
    float ShoulderOffset = 0.45f;
    float AimShoulderOffset = 0.6f;
    float CollisionRadius = 0.2f;
    float FieldOfView = 60;
    float AimFieldOfView = 48;

    /// Where the crosshair's ray lands this frame, up to `MaxAimDistance` ahead when it hits nothing.
    Vec3 CrosshairHitPoint;
    float MaxAimDistance = 200;

    /// The object of the collider under the screen's centre within that distance on those layers, or nothing.
    Ref<SceneObject> GetObjectOnCameraCenter(float MaxCameraDistance, LayerMask Layer) const;
    /// Faces the camera along the character's back at once, as after he was placed.
    void SnapBehindCharacter();
    float CurrentPitch() const { return m_Pitch; }
    float CurrentYaw() const { return m_Yaw; }

    void onCreate();
    void onLateUpdate();

private:
    float m_Pitch = 8;
    float m_Yaw = 0;
    float m_Distance = 3.2f;
    float m_Shoulder = 0.45f;
    float m_Aim = 0;
};

} // namespace KqoTPS::CameraSystems
