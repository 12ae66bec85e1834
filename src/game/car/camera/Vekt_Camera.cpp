/*
 * Runs the camera rig that follows a car: its target, its mounting, its framing and the change
 * between views. The frame update reads input, glides the field of view and smooths an
 * acceleration measured in the physics step; the late update then moves the rig by the current
 * view. When cameraMode differs from lastCameraMode, the late update calls ResetCamera(), which
 * mounts the rig anew. The trailer view borrows TPSDistance and TPSHeight, so the values for the
 * car alone are stored before it and put back when it ends.
 */
#include "game/car/camera/Vekt_Camera.h"

#include "engine/audio/SoundEffects.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_Events.h"
#include "game/car/camera/Vekt_CinematicCamera.h"
#include "game/car/camera/Vekt_CrashCamera.h"
#include "game/car/camera/Vekt_Exterior_Cameras.h"
#include "game/car/camera/Vekt_FixedCamera.h"
#include "game/car/input/Vekt_InputManager.h"
#include "game/car/trailer/Vekt_TrailerController.h"
#include "game/car/util/CarMath.h"
#include "game/car/util/Vekt_GetBounds.h"

using carMath::approach;

namespace {

// The cycle runs through the modes numbered 0 to 6.
constexpr int kViewsInCycle = 7;
constexpr float kDistancePerExtent = 2.75f;
constexpr float kHeightPerExtent = 0.65f;
constexpr float kCarFocusSeconds = 2;
constexpr float kTrailerFocusSeconds = 3;
// Above this cutoff the muffling filter is switched off rather than left to glide the rest of the
// way.
constexpr float kAsGoodAsOpenHz = 21500;

} // namespace

Ref<Vekt_HoodCamera> Vekt_Camera::CameraTarget::HoodCamera() {
    if (!playerVehicle) return nullptr;
    // Searched for on first use and then kept; while none is found, the search is repeated on the
    // next call. SetTarget() replaces the whole target, so a camera kept from the last car is
    // dropped with it.
    if (!_hoodCamera) _hoodCamera = playerVehicle->getInChildren<Vekt_HoodCamera>();
    return _hoodCamera;
}

Ref<Vekt_WheelCamera> Vekt_Camera::CameraTarget::WheelCamera() {
    if (!playerVehicle) return nullptr;
    if (!_wheelCamera) _wheelCamera = playerVehicle->getInChildren<Vekt_WheelCamera>();
    return _wheelCamera;
}

// Puts a pivot between the rig and the camera. The views move the rig and the collision shake
// moves the pivot, so neither overwrites the other. An existing pivot is taken as it is.
void Vekt_Camera::onCreate() {
    actualCamera = getInChildren<Camera>();
    if (pivot) return;
    const Ref<Transform> authored = transform()->find("Pivot");
    pivot = authored ? authored->object() : SceneObject::create("Pivot", this);
    pivot->transform()->setLocalPose({}, {});
    if (actualCamera) actualCamera->transform()->setParent(pivot->transform());
}

// Handlers added here must be removed in onDisable(), in matching pairs.
void Vekt_Camera::onEnable() {
    Vekt_Events::Event_OnVektCameraSpawned(this);
    Vekt_InputManager::OnChangedCamera.add(this, &Vekt_Camera::OnChangedCamera);
    Vekt_InputManager::OnLookBackCamera.add(this, &Vekt_Camera::OnLookBack);
    Vekt_InputManager::OnHoldOrbitCamera.add(this, &Vekt_Camera::OnHoldOrbit);
    Vekt_Events::OnVektCollision.add(this, &Vekt_Camera::OnCollision);
}

void Vekt_Camera::onDisable() {
    RestaurarEnquadramentoSemReboque();
    // Falls back to the plain chase view, which switches to the trailer view by itself if a
    // trailer is still attached.
    if (cameraMode == CameraMode::TRUCKTRAILER) cameraMode = CameraMode::TPS;
    // The key's release would go unheard.
    lookBackNow = false;
    Vekt_InputManager::OnChangedCamera.remove(this, &Vekt_Camera::OnChangedCamera);
    Vekt_InputManager::OnLookBackCamera.remove(this, &Vekt_Camera::OnLookBack);
    Vekt_InputManager::OnHoldOrbitCamera.remove(this, &Vekt_Camera::OnHoldOrbit);
    Vekt_Events::OnVektCollision.remove(this, &Vekt_Camera::OnCollision);
}

bool Vekt_Camera::IsCameraActive() const {
    return actualCamera && actualCamera->object()->activeSelf() && actualCamera->isActiveAndEnabled();
}

bool Vekt_Camera::IsFollowing() const {
    return IsCameraActive() && Car() && Car()->object()->activeInHierarchy();
}

bool Vekt_Camera::PullsATrailer() const {
    return Car() && Car()->ConnectedTrailer();
}

Vec3 Vekt_Camera::GetPlayerPosition() const {
    if (!Car()) return {};
    return calculateCenterPosition ? Car()->CenterPosition() : Car()->transform()->position();
}

Quat Vekt_Camera::GetPlayerRotation() const {
    return Car() ? Car()->transform()->rotation() : Quat::identity();
}

// Needs a car: unlike the two getters above, it does not test for one.
Vec3 Vekt_Camera::LocalVelocity() const {
    return Car()->transform()->inverseTransformDirection(Car()->Rigid()->velocity());
}

Ref<Vekt_FixedCamera> Vekt_Camera::FixedCamera() {
    return Vekt_FixedCamera::Instance();
}

Ref<Vekt_CinematicCamera> Vekt_Camera::CinematicCamera() {
    return Vekt_CinematicCamera::Instance();
}

// Searches inactive objects too, so ResetCamera() can also stop the tracking of a fixed camera
// that is switched off.
Ref<Vekt_FixedCamera> Vekt_Camera::ExistingFixedCamera() {
    return Find::first<Vekt_FixedCamera>(Inactive::Include);
}

// Steps on to the next view that is enabled and has what it needs. The default case accepts a mode
// without a test, so the loop ends even when the optional views are all switched off. Landing on
// the trailer view without a trailer is put right by ConferirEnquadramentoDoReboque() in the next
// late update.
void Vekt_Camera::ChangeCamera() {
    const auto inCycle = [this](CameraMode mode) {
        switch (mode) {
        case CameraMode::FPS: return useHoodCameraMode && cameraTarget.HoodCamera();
        case CameraMode::WHEEL: return useWheelCameraMode && cameraTarget.WheelCamera();
        case CameraMode::FIXED: return useFixedCameraMode && FixedCamera();
        case CameraMode::CINEMATIC: return useCinematicCameraMode && CinematicCamera();
        case CameraMode::TOP: return useTopCameraMode;
        default: return true;
        }
    };
    do {
        if (++cameraSwitchCount >= kViewsInCycle) cameraSwitchCount = 0;
        // Only outside code sets a negative count; it names no view.
        if (cameraSwitchCount < 0) return;
    } while (!inCycle(CameraMode(cameraSwitchCount)));
    cameraMode = CameraMode(cameraSwitchCount);
}

// A refused request leaves the current view as it was. The cycle's counter is not moved, so the
// next ChangeCamera() without a mode goes on from where the cycle last stood.
void Vekt_Camera::ChangeCamera(CameraMode mode) {
    if (mode == CameraMode::FPS && !cameraTarget.HoodCamera()) {
        Log::warning("Vekt: ChangeCamera(FPS) ignored - the active vehicle has no Hood Camera. Add one via "
                     "its template's recipe, or use TPS.");
    } else if (mode == CameraMode::WHEEL && !cameraTarget.WheelCamera()) {
        Log::warning("Vekt: ChangeCamera(WHEEL) ignored - the active vehicle has no Wheel Camera. Add one via "
                     "its template's recipe, or use TPS.");
    } else if (mode == CameraMode::CRASH) {
        Log::warning("Vekt: ChangeCamera(CRASH) ignored - crash mode is entered by Vekt_CrashCamera. "
                     "Use Vekt.TriggerCrashCam() instead.");
    } else {
        cameraMode = mode;
    }
}

void Vekt_Camera::SetTarget(Ref<Vekt_CarController> car) {
    if (!car) return RemoveTarget();
    // Comes before the new car is set and focused: it puts back the framing stored for the last
    // car and stops a running focus, which would otherwise be the new one.
    RestaurarEnquadramentoSemReboque();
    if (cameraMode == CameraMode::TRUCKTRAILER && !car->ConnectedTrailer()) cameraMode = CameraMode::TPS;
    cameraTarget = {};
    cameraTarget.playerVehicle = car;
    // Follows the assignment of the car, whose size the focus measures.
    if (TPSAutoFocus) StartAutoFocus(AutoFocus(kCarFocusSeconds));
    ResetCamera();
    // Lines the chase up with the new car, so the view does not swing over from the last car's
    // heading.
    TPSLastRotation = car->transform()->rotation();
}

void Vekt_Camera::RemoveTarget() {
    RestaurarEnquadramentoSemReboque();
    if (cameraMode == CameraMode::TRUCKTRAILER) cameraMode = CameraMode::TPS;
    // In the hood and wheel views the rig is a child of the car and would otherwise stay attached
    // to it.
    transform()->setParent(nullptr);
    cameraTarget.playerVehicle = nullptr;
}

void Vekt_Camera::ResetCamera() {
    // Comes first because it may change the mode, on which the mounting below depends.
    ConferirEnquadramentoDoReboque();
    // Tracking is stopped for every view; MountForMode() turns it on again for the fixed one.
    if (const Ref<Vekt_FixedCamera> fixed = ExistingFixedCamera()) fixed->canTrackNow = false;
    TPSTiltAngle = 0;
    ClearCollisionState();
    // A rig that has never been active has not found its parts yet.
    if (!actualCamera || !pivot) return;

    actualCamera->transform()->setLocalPose({}, {});
    // The base that the shake is added to returns to zero. The top view sets its own when it is
    // mounted.
    pivotBaseLocalPosition = {};
    pivot->transform()->setLocalPose({}, {});

    // A start rotation is used for one reset only, the first that finds it set. Its y becomes the
    // orbit's heading and its x the pitch; later resets start without an orbit.
    const bool startsTurned = !TPSStartRotationApplied && TPSStartRotation.lengthSquared() >= 1e-10f;
    TPSStartRotationApplied |= startsTurned;
    orbitX = startsTurned ? TPSStartRotation.y : 0;
    orbitY = startsTurned ? TPSStartRotation.x : 0;
    orbitHolding = false;
    zoomScroll = 0;
    actualCamera->orthographic = false;
    occluded = {};

    // The new car may lack the point that the last one was seen from.
    if ((cameraMode == CameraMode::FPS && !cameraTarget.HoodCamera()) ||
        (cameraMode == CameraMode::WHEEL && !cameraTarget.WheelCamera()))
        cameraMode = CameraMode::TPS;
    MountForMode();
    // Set directly, so a new view opens with its own field of view instead of gliding from the
    // last one's.
    actualCamera->fieldOfView = targetFieldOfView;
}

// A null point detaches the rig, whose position is then up to the view itself.
void Vekt_Camera::MountOn(Ref<Transform> point, float fieldOfView) {
    transform()->setParent(point);
    if (point) transform()->setLocalPose({}, {});
    targetFieldOfView = fieldOfView;
}

// Expects ResetCamera() to have replaced a hood or wheel view whose camera is missing, since those
// cameras are used here without a test.
void Vekt_Camera::MountForMode() {
    switch (cameraMode) {
    case CameraMode::TPS: MountOn(nullptr, TPSMinimumFOV); break;
    case CameraMode::FPS:
        MountOn(cameraTarget.HoodCamera()->transform(), hoodCameraFOV);
        cameraTarget.HoodCamera()->FixShake();
        break;
    case CameraMode::WHEEL:
        MountOn(cameraTarget.WheelCamera()->transform(), wheelCameraFOV);
        cameraTarget.WheelCamera()->FixShake();
        break;
    case CameraMode::FIXED:
        MountOn(FixedCamera()->transform(), 60);
        FixedCamera()->canTrackNow = true;
        break;
    case CameraMode::CINEMATIC: MountOn(CinematicCamera()->Pivot(), 30); break;
    case CameraMode::TOP:
        MountOn(nullptr, minimumOrtSize);
        targetPosition = GetPlayerPosition() + GetPlayerRotation().forward() * topCameraDistanceOffset;
        transform()->setPosition(GetPlayerPosition());
        // The rig sits at the car and the pivot is set back along the rig's own axis, so
        // topCameraAngle decides from which side the car is seen.
        pivotBaseLocalPosition = {0, 0, -topCameraDistance};
        pivot->transform()->setLocalPosition(pivotBaseLocalPosition);
        break;
    case CameraMode::TRUCKTRAILER:
        MountOn(nullptr, TPSMinimumFOV);
        FrameTheTrailer();
        break;
    case CameraMode::CRASH:
        MountOn(Vekt_CrashCamera::Instance()->transform(), Vekt_CrashCamera::Instance()->crashFOV);
        break;
    }
}

void Vekt_Camera::FrameTheTrailer() {
    // Without a trailer, ConferirEnquadramentoDoReboque() has already left this mode.
    const Ref<Vekt_TrailerController> trailer = Car()->ConnectedTrailer();
    // Has to come before either branch, since both overwrite the distance and height that it
    // stores.
    GuardarEnquadramentoSemReboque();
    if (trailer->manualSetCameraDistanceAndHeight) {
        TPSDistance = trailer->TPSDistance;
        TPSHeight = trailer->TPSHeight;
    } else {
        StartAutoFocus(AutoFocus(*Car()->transform(), *trailer->transform(), kTrailerFocusSeconds));
    }
}

// Stores the framing for the car without its trailer. If it is already stored for this car,
// nothing happens; storing again would take the trailer's framing for the car's own.
void Vekt_Camera::GuardarEnquadramentoSemReboque() {
    if (!Car() || (m_TemEnquadramentoSemReboque && m_CarroSemReboque == Car())) return;
    RestaurarEnquadramentoSemReboque();
    autoFocus.stop();
    m_DistanciaSemReboque = TPSDistance;
    m_AlturaSemReboque = TPSHeight;
    // With auto focus, the current values may be halfway through a glide, so the ones it would end
    // on are worked out instead.
    if (TPSAutoFocus) {
        const float extent = Vekt_GetBounds::MaxBoundsExtent(*Car()->transform());
        m_DistanciaSemReboque = kDistancePerExtent * extent;
        m_AlturaSemReboque = kHeightPerExtent * extent;
    }
    m_CarroSemReboque = Car();
    m_TemEnquadramentoSemReboque = true;
}

// Does nothing unless a framing is stored, so it can be called on any way out of the trailer view.
// The focus is stopped first, or it would go on overwriting the values put back here.
void Vekt_Camera::RestaurarEnquadramentoSemReboque() {
    if (!m_TemEnquadramentoSemReboque) return;
    autoFocus.stop();
    m_TemEnquadramentoSemReboque = false;
    TPSDistance = m_DistanciaSemReboque;
    TPSHeight = m_AlturaSemReboque;
    m_CarroSemReboque = nullptr;
    occluded = {};
}

// Ends the trailer framing when the car has changed or the trailer is gone, and leaves the trailer
// view if nothing is being pulled. It runs before the view does, so TRUCKTRAILER() normally finds
// its trailer.
void Vekt_Camera::ConferirEnquadramentoDoReboque() {
    if (Car() != m_CarroSemReboque || !PullsATrailer()) RestaurarEnquadramentoSemReboque();
    if (cameraMode == CameraMode::TRUCKTRAILER && !PullsATrailer()) cameraMode = CameraMode::TPS;
}

Routine Vekt_Camera::AutoFocus(float duration) {
    // Without a car, a duration of 0 skips the glide and the current values are set to themselves.
    return Car() ? AutoFocus(*Car()->transform(), duration) : AutoFocusInternal(TPSDistance, TPSHeight, 0);
}

Routine Vekt_Camera::AutoFocus(Transform& subject, float duration) {
    return FocusOnExtent(Vekt_GetBounds::MaxBoundsExtent(subject), duration);
}

Routine Vekt_Camera::AutoFocus(Transform& first, Transform& second, float duration) {
    // The extents are added, so the distance allows for the full length of car and trailer
    // together.
    return FocusOnExtent(Vekt_GetBounds::MaxBoundsExtent(first) + Vekt_GetBounds::MaxBoundsExtent(second), duration);
}

// An extent of 4 gives a distance of 11 and a height of 2.6.
Routine Vekt_Camera::FocusOnExtent(float extent, float duration) {
    return AutoFocusInternal(kDistancePerExtent * extent, kHeightPerExtent * extent, duration);
}

Routine Vekt_Camera::AutoFocusInternal(float targetDistance, float targetHeight, float duration) {
    const float startDistance = TPSDistance, startHeight = TPSHeight;
    for (float elapsed = 0; elapsed < duration;) {
        elapsed += Time::delta();
        TPSDistance = math::smoothLerp(startDistance, targetDistance, elapsed / duration);
        TPSHeight = math::smoothLerp(startHeight, targetHeight, elapsed / duration);
        co_await nextFrame();
    }
    // The last step can overshoot or stop short of the duration, so the exact targets are set at
    // the end. A duration of 0 comes straight here without dividing by it.
    TPSDistance = targetDistance;
    TPSHeight = targetHeight;
}

// Two focus routines would both write the distance and height, so the old one is stopped first. On
// an inactive object the new one is dropped.
void Vekt_Camera::StartAutoFocus(Routine routine) {
    autoFocus.stop();
    if (object()->activeInHierarchy()) autoFocus = startRoutine(std::move(routine));
}

void Vekt_Camera::onUpdate() {
    if (actualCamera && actualCamera->object()->activeSelf() != isRendering)
        actualCamera->object()->setActive(isRendering);
    if (!IsCameraActive() || !Car()) return;
    Inputs();

    const float kick = enableCollisionEffects ? collisionFOVKickDecay * 10 * collisionFOVKickStrength : 0;
    // The kick only fades while time runs, so a pause would go on narrowing the view.
    if (Time::delta() > 0) {
        const float glided = math::lerp(actualCamera->fieldOfView, targetFieldOfView, Time::delta() * 5);
        // The kick is taken off the current angle in each running frame, while the glide pulls
        // back towards the target. A decay of 0.15 at strength 1 takes off 1.5 degrees in a frame.
        // The limits keep the angle usable for a perspective view.
        actualCamera->fieldOfView = math::clamp(glided - kick, 5, 179);
    }

    acceleration_Smoothed = TPSDynamic ? smoothDamp(acceleration_Smoothed, acceleration, accelerationVelocity, 0.3f,
                                                    math::kInfinity, Time::delta())
                                       : Vec3{};
}

// Derives the lean of the chase views from sideways speed and from the change in forward speed
// since the last step. The change is capped at 0.1, so a crash cannot throw the camera. The effect
// fades with speed: at 100 it is halved, from 200 on it is gone.
void Vekt_Camera::onPhysicsStep() {
    if (!IsFollowing()) return;
    const Vec3 velocity = LocalVelocity();
    const Vec3 change = clampLength(velocity - lastVelocity, 0.1f);
    lastVelocity = velocity;
    const float share = 1 - math::clamp01(Car()->absoluteSpeed() / 200);
    acceleration = {velocity.x * 0.04f * share, 0, change.z * 1.75f * share};
}

void Vekt_Camera::onLateUpdate() {
    // Runs before the test below, so the sound is opened again even when no car is followed.
    Muffle();
    ConferirEnquadramentoDoReboque();
    if (!IsFollowing() || Time::scale() <= 0) return;
    if (!useOcclusion) occluded = {};

    RunView();
    ApplyCollisionOffset(5);
    // Follows the view, which may have changed the mode itself, so the rig is mounted for the new
    // one in the same frame.
    if (cameraMode != lastCameraMode) ResetCamera();
    // Stored after the reset, which can fall back to another mode; storing it earlier would cause
    // a second reset in the next frame.
    lastCameraMode = cameraMode;

    autoChangeCameraTimer = useAutoChangeCamera ? autoChangeCameraTimer + Time::delta() : 0;
    if (useAutoChangeCamera && autoChangeCameraTimer >= autoChangeCameraInterval) {
        autoChangeCameraTimer = 0;
        // Takes hold in the next late update, when the difference in mode is noticed.
        ChangeCamera();
    }
}

void Vekt_Camera::RunView() {
    switch (cameraMode) {
    case CameraMode::TPS:
        if (useOrbitInTPSCameraMode) ORBIT();
        tPSMode == TPSMode::TPS1 ? TPS() : TPS2();
        break;
    case CameraMode::FPS:
        if (useOrbitInHoodCameraMode) ORBIT();
        // Set from the car before the orbit is added, so the orbit does not build up over the
        // frames.
        transform()->setRotation(GetPlayerRotation());
        if (useOrbitInHoodCameraMode) transform()->rotate(Quat::euler(orbitY_Smoothed, orbitX_Smoothed, 0));
        break;
    case CameraMode::WHEEL: ChaseIfBlocked(); break;
    case CameraMode::FIXED: FIXED(); break;
    case CameraMode::CINEMATIC: CINEMATIC(); break;
    case CameraMode::TOP: TOP(); break;
    case CameraMode::TRUCKTRAILER:
        if (useOrbitInTPSCameraMode) ORBIT();
        TRUCKTRAILER();
        break;
    // The rig is a child of the crash camera and moves along with it.
    case CameraMode::CRASH: break;
    }
}

void Vekt_Camera::ChaseIfBlocked() {
    // Until the rig has been mounted, the line of sight is still the last view's.
    if (useOcclusion && cameraMode == lastCameraMode && OccludeRay() != Vec3{}) ChangeCamera(CameraMode::TPS);
}

void Vekt_Camera::FIXED() {
    const Ref<Transform> fixed = FixedCamera()->transform();
    // Freed from its parent, the fixed camera is no longer carried along by it. The rig hangs
    // below the fixed camera, so moving that one clear of an obstacle moves the view as well.
    if (fixed->parent()) fixed->setParent(nullptr);
    if (!useOcclusion) return;
    occluded = OccludeRay();
    if (occluded != Vec3{}) fixed->setPosition(occluded);
}

void Vekt_Camera::CINEMATIC() {
    const Ref<Vekt_CinematicCamera> cinematic = CinematicCamera();
    if (cinematic->transform()->parent()) cinematic->transform()->setParent(nullptr);
    // Read in each frame, so the view follows a field of view that changes during the shot.
    targetFieldOfView = cinematic->targetFOV;
    ChaseIfBlocked();
}

void Vekt_Camera::TOP() {
    const float dt = Time::delta();
    const float share = math::clamp01(Car()->absoluteSpeed() / 100);
    actualCamera->orthographic = useOrthoForTopCamera;
    topCameraDistanceOffset = maximumZDistanceOffset * share;
    // One value serves both projections: it is the target of the orthographic size here and of the
    // field of view in onUpdate().
    targetFieldOfView = math::lerp(minimumOrtSize, maximumOrtSize, share);
    approach(actualCamera->orthographicSize, targetFieldOfView, dt * 3);
    // Looks ahead of the car as it gets faster: at a speed of 50 by half of
    // maximumZDistanceOffset, from 100 on by all of it.
    targetPosition = GetPlayerPosition() + GetPlayerRotation().forward() * topCameraDistanceOffset;
    transform()->setPose(lerp(transform()->position(), targetPosition, dt * 15),
                         slerp(transform()->rotation(), Quat::euler(topCameraAngle), dt * 15));
    pivotBaseLocalPosition = {0, 0, -topCameraDistance};
}

// Glides the filter's cutoff down in the muffled views and back up in the others. The filter stays
// enabled until the cutoff is nearly open, then it is set fully open and disabled, so the sound
// does not jump when the view changes.
void Vekt_Camera::Muffle() {
    float wanted = LowPassEffect::kOpen;
    if (useInteriorAudioMuffle && actualCamera) {
        if (!interiorLowPassFilter) {
            interiorLowPassFilter = actualCamera->getOrAdd<LowPassEffect>();
            // A new filter starts open, so the first muffling glides in as well.
            interiorLowPassFilter->cutoff = LowPassEffect::kOpen;
        }
        const bool muffled = (cameraMode == CameraMode::WHEEL && muffleInWheelCamera) ||
                             (cameraMode == CameraMode::FPS && muffleInFPSCamera);
        if (muffled) wanted = interiorLowPassCutoff;
        approach(interiorLowPassFilter->cutoff, wanted, Time::delta() * muffleSmoothness);
        if (muffled || interiorLowPassFilter->cutoff < kAsGoodAsOpenHz) return interiorLowPassFilter->setEnabled(true);
    }
    // Reached when the sound is as good as open, or at once when muffling is turned off or there
    // is no camera.
    if (!interiorLowPassFilter) return;
    interiorLowPassFilter->cutoff = LowPassEffect::kOpen;
    interiorLowPassFilter->setEnabled(false);
}
