/*
 * Works out where a character aims, from the mouse or from a stick, and turns the camera towards
 * tagged targets. Both aim helpers write the same LookAtPosition on the character, so the switcher
 * enables one and disables the other according to the input in use, and hands aiming to the camera
 * when neither is there. The aim assistant works apart from them: it looks up the object in the
 * camera's centre and shifts the camera controller's target angles by a share of the remaining
 * turn each frame.
 */
#include "game/kits/kqo/actions/KqoAimHelpers.h"

#include "engine/animation/Animator.h"
#include "engine/input/Mouse.h"
#include "engine/render/Camera.h"
#include "game/kits/kqo/core/KqoCameraController.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/core/KqoItem.h"
#include "game/kits/kqo/core/KqoMath.h"
#include "game/kits/kqo/input/KqoGameManager.h"
#include "game/kits/kqo/input/KqoInputManager.h"
#include "game/kits/kqo/input/KqoPlayerCharacterInputAsset.h"

#include <algorithm>
#include <array>

namespace KqoTPS::ActionScripts {
namespace {

float followRate() {
    // The share of the remaining way covered this frame: about 0.17 at 60 frames a second. The
    // clamp keeps frames longer than 0.1 s from overshooting the target.
    return math::clamp(10 * Time::delta(), 0.f, 1.f);
}

/// Where the held item turns from: its pivot, else the body's centre.
Vec3 itemPivot(KqoCharacterController& character) {
    return character.ItemPivot ? character.ItemPivot->position() : character.Center();
}

} // namespace

void AimOnMousePosition::onUpdate() {
    if (!Enabled || !cam) {
        AimPosition = {};
    } else {
        Vec2 mouse = Mouse::present() ? Mouse::position() : Vec2{};
        // A locked pointer is held behind the crosshair, in the middle of the view.
        if (Mouse::present() && Mouse::locked()) {
            const Rect view = cam->pixelRect();
            mouse = {view.x + view.width / 2, view.y + view.height / 2};
        }
        const Ray ray = cam->screenRay(mouse);
        const float k = followRate();
        if (!ray.origin.isFinite() || !ray.direction.isFinite() || ray.direction == Vec3{}) {
            // A cursor the lens cannot see through leaves the aim where it was.
        } else if (TwoDimensional && TPSCharacter) {
            const Vec3 body = TPSCharacter->transform()->position();
            const Ref<Transform> spine = anim ? anim->bone(HumanBone::Spine) : nullptr;
            const Vec3 c{body.x, spine ? spine->position().y : TPSCharacter->Center().y, body.z};
            // Takes the point on the ray that is as far from the ray's origin as the body's centre
            // is, so no plane has to be hit.
            const Vec3 q = ray.origin + ray.direction * (c - ray.origin).length();
            const float dx = std::abs(c.x - q.x);
            AimPosition.x = math::lerp(AimPosition.x, q.x, k);
            AimPosition.y = math::lerp(AimPosition.y, q.y, k);
            // The depth runs from 3 in front of the body on the z axis, with the cursor right over
            // him, to level with him at a sideways gap of 1 or more; a gap of 0.5 gives body.z -
            // 1.5.
            AimPosition.z = math::lerp(AimPosition.z, (body.z - 3) + math::min(dx, 1.f) * 3, k);
        } else if (!TwoDimensional) {
            std::optional<RayHit> hit;
            if (TPSCharacter && TPSCharacter->MyPivotCamera) {
                // Past his own body and through trigger volumes, as the crosshair's own ray goes.
                std::array<RayHit, 8> hits;
                const int count =
                    Physics::raycastAll(ray.origin, ray.direction, hits, Physics::kUnlimited,
                                        TPSCharacter->MyPivotCamera->CrosshairRaycastLayerMask, Triggers::Ignore);
                const Transform& body = *TPSCharacter->transform();
                // Takes the first listed hit outside his own hierarchy; a hit without a collider
                // counts as outside. His own colliders use up some of the 8 places.
                for (int i = 0; i < count && !hit; ++i)
                    if (!hits[i].collider || !hits[i].collider->transform()->isChildOf(&body)) hit = hits[i];
            }
            // Only a hit is eased towards, lifted off the surface by NormalOffset. A miss keeps
            // the last aim with PreventResetingAimPosition set, and otherwise clears it at once.
            if (hit || !PreventResetingAimPosition) {
                const Vec3 target = hit ? hit->point + hit->normal * NormalOffset : Vec3{};
                AimPosition = AimPosition + (target - AimPosition) * k;
                if (!hit) AimPosition = {};
            }
        }
    }
    if (TPSCharacter) TPSCharacter->LookAtPosition = AimPosition;
}

void AimOnRightJoystickDirection::onStart() {
    if (!cameraController) cameraController = Find::first<CameraSystems::KqoCameraController>();
    // Gives the sidescroller aim a direction along x before the stick is first pushed.
    if (SidescrollerAimMode) {
        Xinput = 10;
        Yinput = 0;
    }
}

void AimOnRightJoystickDirection::onUpdate() {
    if (!Enabled || !TPSCharacter) return;
    KqoCharacterController& character = *TPSCharacter;

    Vec2 look = character.Inputs ? character.Inputs->LookAxis() : Vec2{};
    // A single NaN would otherwise spread into the stored direction and the aim position.
    if (!std::isfinite(look.x) || !std::isfinite(look.y)) look = {};
    // Each axis has a dead zone of 0.1, so (0.05, 0.08) counts as rest. Xinput and Yinput are not
    // cleared at rest, so the aim holds the last push.
    if (math::min(std::abs(look.y), 1.f) > 0.1f || math::min(std::abs(look.x), 1.f) > 0.1f) {
        Xinput = look.x;
        Yinput = look.y;
        IsUsingJoystick = true;
        const bool blocked =
            character.HoldableItemInUseRightHand && character.HoldableItemInUseRightHand->BlockFireMode;
        if (FireModeWhenHasJoystickDirection && !blocked) {
            character.CurrentTimeToDisableFireMode = 0;
            character.FiringMode = true;
            character.FiringModeIK = true;
        }
    } else if (FireModeWhenHasJoystickDirection && IsUsingJoystick) {
        character.FiringMode = false;
        character.FiringModeIK = false;
        IsUsingJoystick = false;
    }
    // Bare hands that cannot punch have nothing to aim.
    if (!character.EnablePunchAttacks && !character.HoldableItemInUseRightHand) character.FiringMode = false;

    const Vec3 pivot = itemPivot(character);
    if (SidescrollerAimMode) {
        // Never positive for a threshold of 0 or more: with a threshold of 0.5, a Yinput of 0.7 or
        // -0.7 gives -0.5. The z below reaches it once the push length times AngleAdjust is 1.
        const float side = -std::abs(math::clamp(Yinput, -AngleAdjustThreshold, AngleAdjustThreshold));
        const float blend = math::clamp(Vec2{Xinput, Yinput}.length() * AngleAdjust, 0.f, 1.f);
        const float z = math::lerp(character.transform()->position().z + 0.1f, side, blend);
        AimPosition = pivot + KqoMath::Normalized(Vec3{Xinput, Yinput, z}) * DistanceFromCenter;
    } else {
        // The push is turned by the camera's yaw alone, so looking up or down does not tilt the
        // aim. With no push the aim falls back to world forward, not turned by the camera.
        const Vec3 d = KqoMath::Normalized(Vec3{Xinput, 0, Yinput});
        Vec3 direction = Vec3::forward();
        if (d != Vec3{}) {
            const Ref<engine::Camera> lens = cameraController ? cameraController->mCamera : cam;
            const float yaw = lens ? lens->transform()->rotation().eulerAngles().y : 0.f;
            direction = Quat::angleAxis(yaw, Vec3::up()) * d;
        }
        AimPosition = pivot + direction * DistanceFromCenter + transform()->up() * UpOffset;
    }
    character.LookAtPosition = AimPosition;
}

void KqoAimControlSwitcher::onStart() {
    // Helpers assigned beforehand are kept; only empty ones are looked up on this object.
    if (!Mouse) Mouse = get<AimOnMousePosition>();
    if (!Stick) Stick = get<AimOnRightJoystickDirection>();
    if (!Character) Character = get<KqoCharacterController>();
    if (!Mouse && !Stick) Log::warning("[Kqo] The aim switcher {} has no aim helper to switch", name());
}

bool KqoAimControlSwitcher::StickAims() {
    return KqoInputSystem::KqoInputManager::IsUsingGamepad() || KqoGameManager::IsMobileControls();
}

void KqoAimControlSwitcher::onUpdate() {
    const bool stick = StickAims();
    // Being enabled while the stick aims is the wrong state for the mouse helper, so setEnabled is
    // called only when something has to change.
    if (Mouse && Mouse->enabled() == stick) Mouse->setEnabled(!stick);
    if (Stick && Stick->enabled() != stick) Stick->setEnabled(stick);
    if (Character) Character->AimWithCamera = !Mouse && !Stick;
    // Let go, a stick that also turns the camera aims where the camera looks, not along its last push.
    if (StickRestsForward && Stick && stick && Character && Character->Inputs) {
        const Vec2 look = Character->Inputs->LookAxis();
        // The same 0.1 limit as the stick helper's dead zone, so a live push is not overwritten.
        // Written as a negation, it also treats NaN as rest.
        if (!(std::abs(look.x) > 0.1f) && !(std::abs(look.y) > 0.1f)) {
            Stick->Xinput = 0;
            Stick->Yinput = 1;
        }
    }
}

void KqoAimControlSwitcher::onDisable() {
    // With the switcher off, the camera gets the aim back.
    if (Character) Character->AimWithCamera = true;
}

float TargetTagOffset::GetUpOffset(const std::vector<TargetTagOffset>* list, const SceneObject* object) {
    // A missing list or object, or a tag not listed, gives 0; with a tag listed twice the first
    // entry wins.
    if (!list || !object) return 0;
    for (const TargetTagOffset& entry : *list)
        if (entry.Tag == object->tag()) return entry.UpOffset;
    return 0;
}

} // namespace KqoTPS::ActionScripts

namespace KqoTPS::CameraSystems {

float CameraAimAssistent::UpOffset() const {
    return ActionScripts::TargetTagOffset::GetUpOffset(&TargetsTagsAndOffsets, m_ObjectInCameraCenter.get());
}

void CameraAimAssistent::onStart() {
    if (!targetCamera) targetCamera = get<KqoCameraController>();
    if (!targetCamera) Log::warning("[Kqo] The aim assistant {} has no camera controller: it does nothing", name());
    AllTags.clear();
    // The tags are copied once, so a tag added to the list later is not detected, while a changed
    // offset takes effect at once.
    for (const ActionScripts::TargetTagOffset& entry : TargetsTagsAndOffsets) AllTags.push_back(entry.Tag);
}

void CameraAimAssistent::onUpdate() {
    if (!targetCamera) return;
    m_ObjectInCameraCenter = targetCamera->GetObjectOnCameraCenter(DistanceToDetect, TargetLayer);
    if (!m_ObjectInCameraCenter ||
        std::find(AllTags.begin(), AllTags.end(), m_ObjectInCameraCenter->tag()) == AllTags.end())
        return;
    if (!targetCamera->mCamera) return;

    // The offset follows the assistant's own up direction, not the target's.
    const Vec3 point = m_ObjectInCameraCenter->transform()->position() + transform()->up() * UpOffset();
    const Vec3 toPoint = point - targetCamera->mCamera->transform()->position();
    // Standing in the lens gives no direction to turn to.
    if (KqoMath::Normalized(toPoint) == Vec3{}) return;
    const Vec3 wanted = Quat::look(toPoint, Vec3::up()).eulerAngles();
    const float k = math::clamp(AssistentForce * Time::delta(), 0.f, 1.f);
    // The angle difference goes the short way round: from 350 to 10 it is +20, so k = 0.5 gives
    // 360 rather than swinging back through 180. Only the target angles change here, and the
    // controller does the turning.
    targetCamera->rotytarget += k * math::deltaAngle(targetCamera->rotytarget, wanted.y);
    targetCamera->rotxtarget += k * math::deltaAngle(targetCamera->rotxtarget, wanted.x);
}

} // namespace KqoTPS::CameraSystems
