/*
 * Shows a mark over an AI by scaling a sprite up from nothing, turning it to the camera and
 * collapsing it when its time is up. At start it looks for the AI's hearing and target events and
 * subscribes to them; their callbacks start the mark, and onUpdate animates it while
 * m_IsShowingAlert is set. One mark runs at a time, and none starts while the AI is dead or on
 * ragdoll.
 */
#include "game/kits/kqo/ai/Kqo_AiAlert.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/kits/kqo/core/KqoMath.h"

namespace KqoTPS::AI::Vfx {

using Kqo::CharacterSystem::AI::IOnHear;
using Kqo::CharacterSystem::AI::IOnSetTarget;

namespace {
// Zero height hides the sprite without switching its object off.
const Vec3 kCollapsed{1, 0, 1};
}

bool Kqo_AiAlert::CanShowAlert() const {
    if (m_IsShowingAlert) return false;
    if (_deadChecker && _deadChecker->IsDead()) return false;
    if (_ragdollChecker && _ragdollChecker->IsOnRagdoll()) return false;
    return true;
}

void Kqo_AiAlert::SetColor(Color color) {
    if (!_alertSprite) return;
    if (const Asset<Material> material = _alertSprite->ownMaterial()) material->setBaseColor(color);
}

void Kqo_AiAlert::DoAlert() {
    if (!CanShowAlert()) return;
    _alertTime = 0;
    _alertScale = 0;
    m_IsShowingAlert = true;
    SetColor(AlertColor);
}

void Kqo_AiAlert::DoTargetDetectedAlert() {
    DoAlert();
    // Comes after DoAlert, which sets the plain alert colour. If a mark is already up, DoAlert
    // does nothing and the running mark just changes colour, keeping its timer.
    SetColor(TargetDetectedColor);
}

void Kqo_AiAlert::OnHearSomething(Vec3, Ref<SceneObject>) {
    if (CanShowAlert()) DoAlert();
}

void Kqo_AiAlert::OnSetTarget(Ref<SceneObject> target) {
    // A lost target arrives as null and is ignored, so _currentTarget still names the old one, and
    // seeing that same one again raises no second mark.
    if (!target || target == _currentTarget) return;
    _currentTarget = target;
    DoTargetDetectedAlert();
}

void Kqo_AiAlert::onStart() {
    if (!_alertSprite) {
        Log::warning("The AI alert {} has no sprite to show.", object()->name());
        return;
    }
    _deadChecker = get<IIsDead>();
    _ragdollChecker = get<IIsOnRagdoll>();
    _targetDetector = get<IOnSetTarget>();
    _listener = get<IOnHear>();
    // Whatever the own object lacks is sought on the parent, so the mark may sit beside the AI
    // under a common root.
    if (const Ref<Transform> parent = transform()->parent()) {
        const Ref<SceneObject> up = parent->object();
        if (!_deadChecker) _deadChecker = up->get<IIsDead>();
        if (!_ragdollChecker) _ragdollChecker = up->get<IIsOnRagdoll>();
        if (!_targetDetector) _targetDetector = up->getInChildren<IOnSetTarget>(Inactive::Include);
        if (!_listener) _listener = up->getInChildren<IOnHear>(Inactive::Include);
    }
    if (_targetDetector) _targetDetector->SubscribeOnSetTarget({this, &Kqo_AiAlert::OnSetTarget});
    if (_listener) _listener->SubscribeOnHear({this, &Kqo_AiAlert::OnHearSomething});
    const Ref<Transform> sprite = _alertSprite->transform();
    // Must be read before the collapse below, or the mark would grow to zero height.
    _defaultAlertScale = sprite->localScale();
    sprite->setLocalScale(kCollapsed);
}

void Kqo_AiAlert::onDestroy() {
    if (_targetDetector) _targetDetector->UnsubscribeOnSetTarget({this, &Kqo_AiAlert::OnSetTarget});
    if (_listener) _listener->UnsubscribeOnHear({this, &Kqo_AiAlert::OnHearSomething});
}

void Kqo_AiAlert::onUpdate() {
    if (!m_IsShowingAlert || !_alertSprite) return;
    const float dt = Time::delta();
    _alertTime += dt;
    _alertScale += dt * AnimationSpeed;
    const Ref<Transform> sprite = _alertSprite->transform();
    // With the default AnimationSpeed of 5 the sprite is full size after 0.2 seconds, and it
    // vanishes once MaxTimeShowingAlert, 1 second, has passed.
    if (_alertTime > MaxTimeShowingAlert) {
        m_IsShowingAlert = false;
        sprite->setLocalScale(kCollapsed);
    } else {
        sprite->setLocalScale(_defaultAlertScale * math::clamp01(_alertScale));
    }
    if (!*_mainCamera) *_mainCamera = Camera::main();
    if (const Ref<Camera>& camera = *_mainCamera) {
        const Vec3 toCamera = KqoMath::Horizontal(camera->transform()->position() - sprite->position());
        // A camera straight above leaves no direction to face, so the last rotation stays.
        if (toCamera.lengthSquared() > 1e-8f) sprite->setRotation(Quat::look(toCamera, Vec3::up()));
    }
}

} // namespace KqoTPS::AI::Vfx
