// Vekt_Camera: the views from behind the car, the orbit and the line of sight.
#include "engine/input/Mouse.h"
#include "engine/physics/Collider.h"
#include "engine/ui/PointerEvent.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/camera/Vekt_Camera.h"
#include "game/car/input/Vekt_InputManager.h"
#include "game/car/settings/Vekt_Settings.h"
#include "game/car/trailer/Vekt_TrailerController.h"
#include "game/car/util/CarMath.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

using carMath::approach;

namespace {

constexpr float kEpsilon = math::kTiniest;
// How long the orbit is held after the last change before it may swing back.
constexpr float kOrbitHoldSeconds = 2;
constexpr float kWheelUnitsPerNotch = 120;
constexpr float kFullEffectKmh = 260;
constexpr float kWallClearance = 0.2f;

float dampAngle(float current, float target, float& velocity, float smoothTime) {
    return math::smoothDampAngle(current, target, velocity, smoothTime, math::kInfinity, Time::delta());
}

} // namespace

// When the orbit needs holding, OnDrag() supplies the angles instead, but the smoothing still runs
// here so that the view goes on gliding after the drag.
void Vekt_Camera::Inputs() {
    inputs = Vekt_InputManager::Instance()->GetInputs();
    if (!useOrbitOnlyHolding) {
        orbitX += inputs->mouseInput.x;
        orbitY -= inputs->mouseInput.y;
    }
    SmoothOrbit();
    if (!Mouse::present()) return;
    zoomScroll += Mouse::wheel().y * kWheelUnitsPerNotch * zoomScrollMultiplier * Time::delta() * 0.01f;
    // The scroll is added to TPSDistance, and its limits are negated: limits of 0 and 5 allow -5
    // to 0, which brings the rig up to 5 closer.
    zoomScroll = math::clamp(zoomScroll, -maximumScroll, -minimumScroll);
}

// The chase views test the raw angles for zero but turn by the smoothed ones, so both pairs have
// to be kept up to date.
void Vekt_Camera::SmoothOrbit() {
    orbitY = math::clamp(orbitY, minOrbitY, maxOrbitY);
    approach(orbitX_Smoothed, orbitX, Time::delta() * orbitSmooth);
    approach(orbitY_Smoothed, orbitY, Time::delta() * orbitSmooth);
}

void Vekt_Camera::OnDrag(const PointerEvent& drag) {
    if (!useOrbitOnlyHolding) return;
    orbitX += drag.movement.x * orbitXSpeed / 1000;
    orbitY -= drag.movement.y * orbitYSpeed / 1000;
    SmoothOrbit();
    orbitResetTimer = kOrbitHoldSeconds;
}

// Compares the orbit with the one last seen. A change restarts the hold timer; once that has run
// out and the car does at least 10, both angles return to 0, which hands the view back to the
// chase.
void Vekt_Camera::ORBIT() {
    if (math::abs(orbitX - oldOrbitX) > kEpsilon) {
        const bool chasing = cameraMode == CameraMode::TPS || cameraMode == CameraMode::TRUCKTRAILER;
        // The chase orbit is a heading in the world, so it starts from where the camera looks.
        if (chasing && oldOrbitX == 0) {
            const float heading = transform()->eulerAngles().y;
            // Zero means no orbit, so due north is written as a full turn.
            orbitX = orbitX_Smoothed = heading > kEpsilon ? heading : 360;
        }
        oldOrbitX = orbitX;
        orbitResetTimer = kOrbitHoldSeconds;
    }
    if (math::abs(orbitY - oldOrbitY) > kEpsilon) {
        oldOrbitY = orbitY;
        orbitResetTimer = kOrbitHoldSeconds;
    }
    orbitResetTimer = math::clamp(orbitResetTimer - Time::delta(), 0, kOrbitHoldSeconds);
    if (orbitReset && Car()->absoluteSpeed() >= 10 && orbitResetTimer == 0) orbitX = orbitY = 0;
}

// True tells the caller to stop for this frame. onLateUpdate() then sees the changed mode and
// mounts the rig for it.
bool Vekt_Camera::SwitchesToTrailerView() {
    if (!PullsATrailer() || !Car()->ConnectedTrailer()->object()->activeInHierarchy()) return false;
    ChangeCamera(CameraMode::TRUCKTRAILER);
    return true;
}

bool Vekt_Camera::IsFallingFreely() const {
    // In the first second a car that has yet to settle on its wheels does not count as falling.
    return TPSFreeFall && Time::now() >= 1 && !Car()->IsGrounded();
}

void Vekt_Camera::TPS() {
    if (SwitchesToTrailerView()) return;
    // Starts from the rotation stored before tilt and shake were added, so that these do not pile
    // up from frame to frame.
    transform()->setRotation(TPSLastRotation);
    direction = Car()->direction;

    // A damping of 0.7 gives a smoothing time of 0.3. Looking back gives 0, which turns the view
    // round at once, and free fall gives 11, which all but stops it from turning.
    const float smoothTime = 1 - (IsFallingFreely() ? -10 : lookBackNow ? 1 : TPSRotationDamping);
    const bool forwards = !lookBackNow && (!TPSAutoReverse || direction == 1);
    const Vec3 own = transform()->eulerAngles(), car = GetPlayerRotation().eulerAngles();
    Vec3 angles;
    // An axis that is not locked stays at 0. Seen from the front, the car's slope is reversed,
    // hence the changed sign.
    if (TPSLockX) angles.x = dampAngle(own.x, forwards ? car.x : -car.x, xVelocity, smoothTime);
    if (useOrbitInTPSCameraMode && orbitY != 0) angles.x = orbitY_Smoothed;
    // With TPSLockY the orbit is added to the car's heading, otherwise it is a heading in the
    // world. The short fixed smoothing time keeps the view close to the hand.
    if (useOrbitInTPSCameraMode && orbitX != 0)
        angles.y = dampAngle(own.y, (TPSLockY ? car.y : 0) + orbitX_Smoothed, yVelocity, 0.025f);
    else if (TPSLockY)
        angles.y = dampAngle(own.y, car.y + (forwards ? 0 : 180), yVelocity, smoothTime);
    if (TPSLockZ) angles.z = dampAngle(own.z, car.z, zVelocity, smoothTime);
    // Leaving here keeps a non-finite angle out of the transform and of TPSLastRotation, from
    // which the next frame starts.
    if (!angles.isFinite()) return;

    transform()->setEulerAngles(angles);
    PlaceClearOfWalls(GetPlayerPosition() + GetPlayerRotation() * TPSOffset);
    CalculateTPSFieldOfView();
    const float sideways = math::clamp(LocalVelocity().x, -1, 1);
    // Squares the sideways speed but keeps its sign: 0.5 becomes 0.25 and -0.5 becomes -0.25.
    TPSTiltAngle = TPSTiltMultiplier * TPSTiltMaximum * sideways * math::abs(sideways) / 250;
    ApplyFinalRotation(-10 * Lean().z);
    ApplyShake();
}

Vec3 Vekt_Camera::TravelDirection() const {
    return GetPlayerRotation().forward() * float(TPSAutoReverse ? Car()->direction : 1);
}

void Vekt_Camera::TPS2() {
    if (SwitchesToTrailerView()) return;
    Vec3 look = TravelDirection();
    const auto drifts = [](Ref<Vekt_WheelCollider> wheel) { return wheel && wheel->driftMode; };
    if (std::ranges::any_of(Car()->AllWheelColliders(), drifts))
        look += GetPlayerRotation() * LocalVelocity().flat() * math::clamp01(Car()->absoluteSpeed() / 100);
    Chase(GetPlayerPosition(), look);
}

void Vekt_Camera::TRUCKTRAILER() {
    if (!PullsATrailer()) {
        // TPSDistance and TPSHeight still hold the trailer's framing and are put back before the
        // mode changes.
        RestaurarEnquadramentoSemReboque();
        return ChangeCamera(CameraMode::TPS);
    }
    Chase((Car()->transform()->position() + Car()->ConnectedTrailer()->CenterPosition()) / 2, TravelDirection());
}

// Shared by the second chase view and the trailer view. It turns from the last stored rotation
// towards the look direction, lets an orbit override single axes, and then places the rig.
void Vekt_Camera::Chase(Vec3 followed, Vec3 look) {
    const float dt = Time::delta();
    const bool falling = IsFallingFreely();
    const Vec3 own = TPSLastRotation.eulerAngles();
    const Vec3 target = Quat::look(lookBackNow ? -look : look).eulerAngles();
    // Unlocked, the pitch stays level as in the other chase view: kept as it was, the pitch of a drag would stay on
    // after the view has swung back behind the car.
    const Quat wanted = Quat::euler(TPSLockX ? target.x : 0, TPSLockY ? target.y : own.y,
                                    TPSLockZ ? GetPlayerRotation().eulerAngles().z : 0);
    // A damping of 0.7 gives 0.35, so a frame of 0.02 seconds covers 0.35 * 10 * 0.02 = 7% of the
    // turn. In free fall the rate is 0 and the rotation is held.
    const float rate = falling ? 0 : TPSRotationDamping * 0.5f;
    transform()->setRotation(slerp(TPSLastRotation, wanted, rate * 10 * dt));

    if (useOrbitInTPSCameraMode && (orbitX != 0 || orbitY != 0)) {
        const Vec3 turned = transform()->eulerAngles();
        transform()->setEulerAngles(
            {orbitY != 0 ? orbitY_Smoothed : turned.x, orbitX != 0 ? orbitX_Smoothed : turned.y, 0});
    }

    // In free fall the offset glides to zero at twice the usual rate, and comes back after
    // landing.
    approach(_TPSOffset, falling ? Vec3{} : TPSOffset, dt * (falling ? 10 : 5));
    PlaceClearOfWalls(followed + GetPlayerRotation() * _TPSOffset);
    TPSTiltAngle = TPSTiltMultiplier * TPSTiltMaximum * math::clamp(LocalVelocity().x, -10, 10) * 0.04f;
    ApplyFinalRotation(-6 * Lean().z);
    ApplyShake();
    CalculateTPSFieldOfView();
}

Vec3 Vekt_Camera::Lean() const {
    return TPSDynamic ? acceleration_Smoothed : Vec3{};
}

// Callers set the rotation first, because the rig is moved back along its own forward axis. They
// add tilt and shake afterwards, because the rotation is stored here as the start of the next
// frame.
void Vekt_Camera::PlaceClearOfWalls(Vec3 followed) {
    transform()->setPosition(followed - transform()->forward() * (TPSDistance + zoomScroll) + Vec3{0, TPSHeight, 0} -
                             GetPlayerRotation() * (Lean() * 2));
    if (useOcclusion) {
        occluded = OccludeRay();
        if (occluded != Vec3{}) transform()->setPosition(occluded);
    }
    TPSLastRotation = transform()->rotation();
}

void Vekt_Camera::CalculateTPSFieldOfView() {
    targetFieldOfView = math::lerp(TPSMinimumFOV, TPSMaximumFOV, Car()->absoluteSpeed() / kFullEffectKmh);
}

void Vekt_Camera::ApplyFinalRotation(float addedPitch) {
    transform()->rotate(Quat::euler(TPSPitch + addedPitch, 0, TPSYaw + TPSTiltAngle));
}

void Vekt_Camera::ApplyShake() {
    if (!TPSShake) return;
    // At full effect the rig moves by up to 0.05 along two axes and rolls by up to 0.2 degrees.
    // Subtracting 0.5 centres the noise, so the shake does not drift to one side.
    const float amplitude = math::clamp01(Car()->absoluteSpeed() / kFullEffectKmh) * 0.1f;
    const float t = Time::now() * 3;
    transform()->translate(Vec3{math::perlin(t, 0) - 0.5f, math::perlin(0, t) - 0.5f, 0} * amplitude);
    transform()->rotate(Quat::euler(0, 0, amplitude * (math::perlin(t, t) - 0.5f) * 4));
}

// Sweeps a sphere from the car to the rig and returns a place just off the obstacle that was
// struck. The zero vector stands for a clear line of sight.
Vec3 Vekt_Camera::OccludeRay() {
    const Vec3 origin = GetPlayerPosition();
    const Vec3 toRig = transform()->position() - origin;
    if (toRig.length() < 0.01f) return {};

    // The layers are looked up by name once and then kept.
    if (cachedVektLayer < 0) {
        cachedVektLayer = Layers::find(VektSettings()->VektLayer);
        cachedVektPropLayer = Layers::find(VektSettings()->VektPropLayer);
        cachedVektDetachableLayer = Layers::find(VektSettings()->VektDetachablePartLayer);
    }
    LayerMask mask = occlusionLayerMask;
    // Takes the car's own layers out of the sweep. The parent tests below cover parts of the car
    // or trailer on other layers.
    for (const int layer : {cachedVektLayer, cachedVektPropLayer, cachedVektDetachableLayer})
        mask &= ~Layers::bit(layer);

    const int count = Physics::sweepAll(Probe::sphere(origin, kWallClearance), toRig, occlusionHits, toRig.length(),
                                        mask, Triggers::Ignore);
    const Ref<Vekt_TrailerController> trailer = Car()->ConnectedTrailer();
    for (const RayHit& hit : std::span(occlusionHits).first(count)) {
        const Ref<Transform> struck = hit.collider->transform();
        if (struck->isChildOf(Car()->transform().get())) continue;
        if (trailer && struck->isChildOf(trailer->transform().get())) continue;
        // What the sphere starts in has no point of contact.
        if (hit.distance > 0) return hit.point + hit.normal * kWallClearance;
    }
    return {};
}
