#pragma once

#include "engine/physics/Queries.h"
#include "game/car/Vekt_GenericComponent.h"

#include <array>

namespace engine {
class Camera;
class LowPassEffect;
struct PointerEvent;
} // namespace engine

class Vekt_CarController;
class Vekt_CinematicCamera;
class Vekt_FixedCamera;
class Vekt_HoodCamera;
class Vekt_WheelCamera;
struct Vekt_Inputs;

/// Follows the player's car. The rig moves, its child "Pivot" shakes, and the camera hangs under the pivot.
class Vekt_Camera : public Vekt_GenericComponent {
public:
    static constexpr int kOrder = 5;

    enum class CameraMode { TPS, FPS, WHEEL, FIXED, CINEMATIC, TOP, TRUCKTRAILER, CRASH };
    enum class TPSMode { TPS1, TPS2 };

    /// The followed car and its active camera points.
    class CameraTarget {
    public:
        Ref<Vekt_CarController> playerVehicle;

        Ref<Vekt_HoodCamera> HoodCamera();
        Ref<Vekt_WheelCamera> WheelCamera();

    private:
        Ref<Vekt_HoodCamera> _hoodCamera;
        Ref<Vekt_WheelCamera> _wheelCamera;
    };

    CameraTarget cameraTarget;
    bool isRendering = true;
    Ref<Camera> actualCamera;
    Ref<SceneObject> pivot;
    bool calculateCenterPosition = true; ///< Follow the middle of the car, not its origin.
    /// A change takes effect at the end of the next late update.
    CameraMode cameraMode = CameraMode::TPS;
    CameraMode lastCameraMode = CameraMode::TPS;

    bool useInteriorAudioMuffle = false;
    float interiorLowPassCutoff = 2200;
    bool muffleInFPSCamera = true;
    bool muffleInWheelCamera = true;
    float muffleSmoothness = 8;

    // Which views ChangeCamera() steps through.
    bool useTopCameraMode = false;
    bool useHoodCameraMode = true;
    bool useWheelCameraMode = true;
    bool useFixedCameraMode = true;
    bool useCinematicCameraMode = true;
    bool useCrashCameraMode = true;
    bool useAutoChangeCamera = false;
    float autoChangeCameraInterval = 10;

    bool useOcclusion = true;
    LayerMask occlusionLayerMask = Layers::kAll;

    bool useOrthoForTopCamera = false;
    Vec3 topCameraAngle{45, 45, 0};
    float topCameraDistance = 100;
    float maximumZDistanceOffset = 10; ///< How far ahead the top view looks at 100 km/h.
    float minimumOrtSize = 10, maximumOrtSize = 20;

    TPSMode tPSMode = TPSMode::TPS2;
    bool TPSLockX = true, TPSLockY = true, TPSLockZ = false; ///< Follow the car's pitch, yaw and roll.
    bool TPSFreeFall = true;                                 ///< Stop turning while the car is in the air.
    bool TPSDynamic = false;                                 ///< Lean with the acceleration.
    float TPSDistance = 6.5f;
    float TPSHeight = 1.5f;
    float TPSRotationDamping = 0.5f;
    float TPSTiltMaximum = 15;
    float TPSTiltMultiplier = 1;
    float TPSYaw = 0; ///< Acts as a roll.
    float TPSPitch = 7.5f;
    bool TPSAutoFocus = true;
    bool TPSAutoReverse = true;
    bool TPSShake = true;
    Vec3 TPSOffset{0, 0, 0.2f};
    Vec3 TPSStartRotation; ///< The orbit that the first reset starts with.
    float TPSMinimumFOV = 40, TPSMaximumFOV = 60;

    float targetFieldOfView = 60; ///< The orthographic size, in the top view.
    float hoodCameraFOV = 60, wheelCameraFOV = 60;

    bool enableCollisionEffects = true;
    float collisionSpringStiffness = 60, collisionSpringDamping = 15;
    float collisionTranslationMultiplier = 1, collisionRotationMultiplier = 1;
    float collisionRumbleIntensity = 1, collisionFOVKickStrength = 1;

    float zoomScrollMultiplier = 5;
    float minimumScroll = 0, maximumScroll = 5;

    bool useOrbitInTPSCameraMode = true;
    bool useOrbitInHoodCameraMode = true;
    bool useOrbitOnlyHolding = true; ///< Orbit by drags alone, not by the mouse's axes.
    bool orbitHolding = false;
    float orbitX = 0, orbitY = 0;
    float minOrbitY = -15, maxOrbitY = 70;
    float orbitXSpeed = 100, orbitYSpeed = 100;
    float orbitSmooth = 25;
    bool orbitReset = true; ///< Swing back behind a moving car.
    bool lookBackNow = false;

    void SetTarget(Ref<Vekt_CarController> car);
    void RemoveTarget();
    /// On to the next view.
    void ChangeCamera();
    /// Refuses, with a warning, a view that the car has no point for.
    void ChangeCamera(CameraMode mode);
    /// Clears all that is transient and rebuilds the rig for the mode.
    void ResetCamera();
    void ToggleCamera(bool state) { isRendering = state; }
    bool IsCameraActive() const;

    Vec3 GetPlayerPosition() const;
    Quat GetPlayerRotation() const;
    /// These two make the shared camera when the scene has none.
    static Ref<Vekt_FixedCamera> FixedCamera();
    static Ref<Vekt_CinematicCamera> CinematicCamera();
    static Ref<Vekt_FixedCamera> ExistingFixedCamera();

    /// Routines that fit the chase distance and height to what they are given; see StartAutoFocus().
    Routine AutoFocus(float duration);
    Routine AutoFocus(Transform& subject, float duration);
    Routine AutoFocus(Transform& first, Transform& second, float duration);
    void StartAutoFocus(Routine routine);

    // The trailer view changes the framing; these keep the car's own to go back to.
    void GuardarEnquadramentoSemReboque();
    void RestaurarEnquadramentoSemReboque();
    void ConferirEnquadramentoDoReboque();

    /// 1 is a full kick.
    void TriggerCollisionShake(float intensity);
    void OnDrag(const PointerEvent& drag);

    void onCreate();
    void onEnable();
    void onDisable();
    void onUpdate();
    void onPhysicsStep();
    void onLateUpdate();

private:
    Ref<Vekt_CarController> Car() const { return cameraTarget.playerVehicle; }
    bool IsFollowing() const;
    bool PullsATrailer() const;
    Vec3 LocalVelocity() const;
    Routine AutoFocusInternal(float targetDistance, float targetHeight, float duration);
    Routine FocusOnExtent(float extent, float duration);
    void MountOn(Ref<Transform> point, float fieldOfView);
    void MountForMode();
    void FrameTheTrailer();
    void Muffle();
    void OnChangedCamera() { ChangeCamera(); }
    void OnLookBack(bool held) { lookBackNow = held; }
    void OnHoldOrbit(bool held) { orbitHolding = held; }
    void OnCollision(Ref<Vekt_CarController> car, const Contact& contact);

    void RunView();
    void FIXED();
    void CINEMATIC();
    void TOP();
    void ChaseIfBlocked();

    void Inputs();
    void SmoothOrbit();
    void ORBIT();
    bool SwitchesToTrailerView();
    bool IsFallingFreely() const;
    void TPS();
    void TPS2();
    void TRUCKTRAILER();
    Vec3 TravelDirection() const;
    void Chase(Vec3 followed, Vec3 look);
    void PlaceClearOfWalls(Vec3 followed);
    Vec3 Lean() const;
    void CalculateTPSFieldOfView();
    void ApplyFinalRotation(float addedPitch);
    void ApplyShake();
    /// Zero when nothing is in the way.
    Vec3 OccludeRay();

    void ClearCollisionState();
    void ApplyCollisionOffset(float decaySpeed);

    Transient<std::shared_ptr<Vekt_Inputs>> inputs;
    Ref<LowPassEffect> interiorLowPassFilter;
    std::array<RayHit, 16> occlusionHits;
    int cachedVektLayer = -1, cachedVektPropLayer = -1, cachedVektDetachableLayer = -1;
    Vec3 occluded;
    float autoChangeCameraTimer = 0;
    int cameraSwitchCount = 0;
    float topCameraDistanceOffset = 0;
    Vec3 targetPosition;

    int direction = 1;
    Vec3 _TPSOffset;
    bool TPSStartRotationApplied = false;
    Quat TPSLastRotation;
    float TPSTiltAngle = 0;
    float xVelocity = 0, yVelocity = 0, zVelocity = 0;
    Vec3 accelerationVelocity, acceleration, lastVelocity, acceleration_Smoothed;

    Vec3 collisionPos;
    Quat collisionRot;
    Vec3 pivotBaseLocalPosition;
    Vec3 collisionPosVelocity, collisionRotEuler, collisionRotVelocity;
    float collisionRumbleDecay = 0, collisionFOVKickDecay = 0, collisionCooldown = 0;

    float zoomScroll = 0;
    float orbitX_Smoothed = 0, orbitY_Smoothed = 0;
    float orbitResetTimer = 0;
    float oldOrbitX = 0, oldOrbitY = 0;

    RoutineHandle autoFocus;
    bool m_TemEnquadramentoSemReboque = false;
    Ref<Vekt_CarController> m_CarroSemReboque;
    float m_DistanciaSemReboque = 0, m_AlturaSemReboque = 0;
};
