#pragma once

#include "engine/Prelude.h"
#include "game/kits/kqo/core/KqoStates.h"

namespace engine {
class Animator;
class RigidBody;
} // namespace engine

namespace KqoTPS::CharacterBrain {
class KqoCharacterBrain;
}

namespace KqoTPS {

/// Turns a character into a ragdoll of its bone bodies and back: on death, on a hard fall or when asked; it lies
/// still for a while, then blends back into the animation where the body came to rest.
class KqoRagdoller : public Behaviour, public IIsOnRagdoll {
public:
    static constexpr int kOrder = 50; // after the brain, which it overrides while limp

    enum class RagdollState { Animated = 0, Ragdolled = 1, BlendToAnim = 2 };

    Ref<CharacterBrain::KqoCharacterBrain> Character;
    Ref<engine::Animator> Animator;
    /// The bone bodies, hips first; found under the model when empty.
    std::vector<Ref<RigidBody>> BoneBodies;
    /// Seconds he lies still before getting up, when alive.
    float TimeToGetUp = 2.5f;
    float BlendTime = 0.6f;
    /// A landing faster than this, in m/s, throws him down.
    float FallSpeedToRagdoll = 14;

    RagdollState State() const { return m_State; }
    bool IsOnRagdoll() const override { return m_State == RagdollState::Ragdolled; }

    /// Goes limp keeping the body's speed, pushed by `impulse` at the hips (N·s).
    void SetActiveRagdoll(Vec3 impulse = {});
    /// Starts the blend back into the animation, standing where the hips lie.
    void GetUp();
    /// Stiffens at once, with no blend: for a body about to be stood elsewhere.
    void Reset();

    void onCreate();
    void onUpdate();
    void onLateUpdate();
    void onDestroy();

private:
    void SetBonesKinematic(bool kinematic);
    void StandWhereTheHipsLie();

    struct LimpBone {
        Ref<Transform> Bone;
        Vec3 Position;
        Quat Rotation;
    };

    RagdollState m_State = RagdollState::Animated;
    float m_Time = 0;
    /// Every bone of the model as it lay when the blend began.
    Transient<std::vector<LimpBone>> m_Limp;
};

} // namespace KqoTPS
