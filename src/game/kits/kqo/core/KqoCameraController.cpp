#include "game/kits/kqo/core/KqoCameraController.h"

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/core/KqoGameSettings.h"
#include "game/kits/kqo/core/KqoPauseGame.h"
#include "game/kits/kqo/input/KqoGameManager.h"
#include "game/kits/kqo/input/KqoInputManager.h"
#include "game/kits/kqo/input/KqoPlayerCharacterInputAsset.h"

namespace KqoTPS::CameraSystems {
namespace {

using KqoInputSystem::KqoInputManager;

/// Degrees a second at full deflection of a stick; a mouse or a finger turns by its pixels.
constexpr float kStickDegreesPerSecond = 160;

bool isOwn(const Ref<Collider>& collider, const Ref<KqoCharacterController>& character) {
    return character && collider && collider->transform()->isChildOf(character->transform().get());
}

float easeAngle(float from, float to, float rate) {
    return from + math::deltaAngle(from, to) * math::clamp(rate * Time::unscaledDelta(), 0.f, 1.f);
}

} // namespace

void KqoCameraController::onCreate() {
    if (!mCamera) mCamera = getInChildren<engine::Camera>(Inactive::Include);
    if (!mCamera) Log::warning("[Kqo] The camera controller {} has no camera: it only keeps its angles", name());
    if (!TPSCharacter) TPSCharacter = KqoGameManager::PlayerController();
    if (TPSCharacter && !TPSCharacter->MyPivotCamera) TPSCharacter->MyPivotCamera = get<KqoCameraController>();
    m_Distance = Distance;
    m_Shoulder = ShoulderOffset;
    SnapBehindCharacter();
}

void KqoCameraController::SnapBehindCharacter() {
    if (TPSCharacter) {
        const Vec3 forward = TPSCharacter->Forward();
        rotytarget = m_Yaw = math::atan2Deg(forward.x, forward.z);
    }
    m_Pitch = rotxtarget;
}

Ref<SceneObject> KqoCameraController::GetObjectOnCameraCenter(float MaxCameraDistance, LayerMask Layer) const {
    if (!mCamera) return nullptr;
    const Ref<Transform> eye = mCamera->transform();
    const std::optional<RayHit> hit = Physics::raycast(eye->position(), eye->forward(), MaxCameraDistance, Layer);
    return hit && hit->collider ? hit->collider->object() : nullptr;
}

void KqoCameraController::onLateUpdate() {
    if (!TPSCharacter) TPSCharacter = KqoGameManager::PlayerController();
    if (!TPSCharacter || !mCamera) return;

    // Turning, from the player's look input.
    const auto& inputs = TPSCharacter->Inputs;
    // A paused kit's pointer works its menu instead.
    if (inputs && TPSCharacter->UseDefaultControllerInput && !TPSCharacter->IsDead && !KqoPauseGame::IsPaused()) {
        Vec2 look = inputs->LookAxis();
        if (!std::isfinite(look.x) || !std::isfinite(look.y)) look = {};
        const bool stick = KqoInputManager::IsUsingGamepad();
        // The touch field's drag comes at five times the mouse's scale, for the same turn a pixel.
        const float touch = KqoGameManager::IsMobileControls() ? 0.2f : 1.f;
        const float scale = stick ? kStickDegreesPerSecond * Time::unscaledDelta() : Sensitivity * touch;
        const float sensitive = KqoGameSettings::GetCameraSensitive();
        const float horizontal = KqoGameSettings::GetInvertHorizontal() ? -1.f : 1.f;
        const float vertical = KqoGameSettings::GetInvertVertical() ? -1.f : 1.f;
        rotytarget += look.x * scale * sensitive * horizontal;
        rotxtarget -= look.y * scale * sensitive * vertical;
    }
    rotxtarget = math::clamp(rotxtarget, MinPitch, MaxPitch);
    rotytarget = math::repeat(rotytarget, 360.f);
    m_Yaw = math::repeat(easeAngle(m_Yaw, rotytarget, RotationSmooth), 360.f);
    m_Pitch = easeAngle(m_Pitch, rotxtarget, RotationSmooth);

    // Over the shoulder, pulled in while he aims.
    const float aimRate = math::clamp(10 * Time::unscaledDelta(), 0.f, 1.f);
    m_Aim += ((TPSCharacter->IsAiming ? 1.f : 0.f) - m_Aim) * aimRate;
    const float wantedDistance = math::lerp(Distance, AimDistance, m_Aim);
    m_Shoulder = math::lerp(ShoulderOffset, AimShoulderOffset, m_Aim);
    mCamera->fieldOfView = math::lerp(FieldOfView, AimFieldOfView, m_Aim);

    const Vec3 up =
        TPSCharacter->UpDirection.normalized() == Vec3{} ? Vec3::up() : TPSCharacter->UpDirection.normalized();
    const Quat base = Quat::fromTo(Vec3::up(), up);
    const Quat turn = base * Quat::euler(m_Pitch, m_Yaw, 0);
    Vec3 pivot = TPSCharacter->transform()->position() + up * (TPSCharacter->CurrentHeight() * PivotHeight / 1.8f);
    // A limp body leaves its root behind: the camera watches where it lies.
    if (TPSCharacter->IsRagdolled && TPSCharacter->anim)
        if (const Ref<Transform> hips = TPSCharacter->anim->bone(HumanBone::Hips)) pivot = hips->position() + up * 0.4f;
    const Vec3 shoulder = pivot + turn * Vec3{m_Shoulder, 0, 0};

    // Kept out of walls: the sphere stops short of the first thing between the shoulder and the wanted place.
    float allowed = wantedDistance;
    const Vec3 back = turn * Vec3::back();
    std::array<RayHit, 8> hits;
    const int count = Physics::sweepAll(Probe::sphere(pivot, CollisionRadius), shoulder - pivot, hits,
                                        (shoulder - pivot).length(), CameraCollisionLayers, Triggers::Ignore);
    Vec3 from = shoulder;
    for (int i = 0; i < count; ++i)
        if (!isOwn(hits[i].collider, TPSCharacter) && hits[i].distance > 0) {
            from = pivot + (shoulder - pivot).normalized() * math::max(hits[i].distance - 0.05f, 0.f);
            break;
        }
    const int behind = Physics::sweepAll(Probe::sphere(from, CollisionRadius), back, hits, wantedDistance,
                                         CameraCollisionLayers, Triggers::Ignore);
    for (int i = 0; i < behind; ++i)
        if (!isOwn(hits[i].collider, TPSCharacter)) {
            allowed = math::max(hits[i].distance - 0.05f, 0.2f);
            break;
        }
    // Pulling in is at once, letting out eased.
    m_Distance = allowed < m_Distance ? allowed : m_Distance + (allowed - m_Distance) * aimRate;
    const Vec3 eye = from + back * m_Distance;
    mCamera->transform()->setPose(eye.isFinite() ? eye : pivot, turn);

    // The crosshair's point: the first thing ahead of the character's plane, not what stands between him and the lens.
    const Vec3 forward = turn * Vec3::forward();
    const float skip = math::max(dot(pivot - eye, forward), 0.f);
    CrosshairHitPoint = eye + forward * MaxAimDistance;
    const int ahead =
        Physics::raycastAll(eye, forward, hits, MaxAimDistance, CrosshairRaycastLayerMask, Triggers::Ignore);
    for (int i = 0; i < ahead; ++i)
        if (!isOwn(hits[i].collider, TPSCharacter) && hits[i].distance >= skip) {
            CrosshairHitPoint = hits[i].point;
            break;
        }
}

} // namespace KqoTPS::CameraSystems
