#pragma once

#include "engine/Prelude.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"

namespace Pelvra::Player {

class HumanoidCore;

/// Owns a kit character's ragdoll: lets the bone bodies go limp, and on getting up holds them kinematic, sets the
/// model where the body lies, picks a get-up by how it lies and blends the limp pose into the animation.
class HumanoidRagdoll : public Behaviour {
public:
    static constexpr const char* kVersion = "1.2.0";
    /// After the animator has posed the bones.
    static constexpr int kOrder = 100;

    enum class RagdollState { Animated = 0, Ragdolled = 1, BlendToAnim = 2 };

    struct AdvancedSettings {
        float ragdollBlendTime = 0.6f;
        /// Time after the get-up starts during which the model is re-placed and the limp pose held.
        float ragdollGetUpTime = 0.15f;
    };

    /// A bone with a body, and its world pose when the get-up started.
    struct BodyPart {
        Ref<Transform> transform;
        Vec3 storedPosition;
        Quat storedRotation = Quat::identity();
    };

    Ref<HumanoidCore> humanoidCore;
    Ref<SceneObject> ragdollObject;
    AdvancedSettings advancedSettings;
    RagdollState state = RagdollState::Animated;
    std::vector<BodyPart> bodyParts;
    Ref<Animator> anim;
    std::vector<Ref<Transform>> components;
    Vec3 ragdolledHipPosition;
    Vec3 ragdolledHeadPosition;
    Vec3 ragdolledFeetPosition;
    float ragdollingEndTime = -100;
    std::vector<Ref<RigidBody>> rigidBodyComponents;

    /// True also while blending back.
    bool Ragdolled() const { return state != RagdollState::Animated; }
    /// True goes limp, false starts getting up; other writes are ignored.
    void Ragdolled(bool value);
    void SetKinematic(bool newValue);

    void onStart();
    void onLateUpdate();

private:
    void Gather();
    void Replace();
    Transient<std::vector<RayHit>> m_hits;
};

} // namespace Pelvra::Player
