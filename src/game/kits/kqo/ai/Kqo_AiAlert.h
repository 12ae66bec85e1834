#pragma once

#include "engine/Prelude.h"
#include "engine/math/Color.h"
#include "game/kits/kqo/ai/KqoCharacterAIBase.h"
#include "game/kits/kqo/core/KqoStates.h"

namespace engine {
class Camera;
class MeshRenderer;
} // namespace engine

namespace KqoTPS::AI::Vfx {

/// The mark over an AI's head when it hears something or finds a new target: it grows in, faces the camera and is
/// gone a moment later; never on the dead or the limp.
class Kqo_AiAlert : public Behaviour {
public:
    inline static Static<Ref<engine::Camera>> _mainCamera;
    float _alertTime = 0;
    float _alertScale = 0;
    Vec3 _defaultAlertScale = Vec3::one();
    Ref<engine::MeshRenderer> _alertSprite;
    Ref<IIsDead> _deadChecker;
    Ref<IIsOnRagdoll> _ragdollChecker;
    Ref<Kqo::CharacterSystem::AI::IOnSetTarget> _targetDetector;
    Ref<Kqo::CharacterSystem::AI::IOnHear> _listener;
    Ref<SceneObject> _currentTarget;
    float AnimationSpeed = 5;
    float MaxTimeShowingAlert = 1;
    Color AlertColor{0.5f, 0.5f, 1, 0.6f};
    Color TargetDetectedColor{1, 0.5f, 0.5f, 0.6f};

    const Ref<engine::MeshRenderer>& AlertSprite() const { return _alertSprite; }
    void SetAlertSprite(const Ref<engine::MeshRenderer>& sprite) { _alertSprite = sprite; }
    bool IsShowingAlert() const { return m_IsShowingAlert; }
    bool CanShowAlert() const;

    void DoAlert();
    void DoTargetDetectedAlert();
    void OnHearSomething(Vec3 point, Ref<SceneObject> obj);
    void OnSetTarget(Ref<SceneObject> target);

    void onStart();
    void onUpdate();
    void onDestroy();

private:
    void SetColor(Color color);

    bool m_IsShowingAlert = false;
};

} // namespace KqoTPS::AI::Vfx
