#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Physics.h"

namespace engine {
class Animator;
class Camera;
class SoundClip;
class SoundSource;
} // namespace engine

namespace KqoTPS::FX {

/// One surface's step sounds and footprints.
struct SurfaceAudiosWithFX {
    std::string SurfaceTag;
    std::vector<Asset<SoundClip>> AudioClips;
    std::vector<Ref<SceneObject>> Effects;
    float EffectsLifeTime = 5;
};

/// A character's footsteps: when a foot that was in the air finds the ground it plays a step, leaves a print and
/// raises that foot's notification with the ground hit, which the hearing AI listens to. It works only while the
/// main camera is near.
class KqoFootstep : public Behaviour {
public:
    static constexpr float CHECK_FOOTSTEP_DISTANCE_INTERVAL = 2.0f;

    Ref<SoundSource> AudioSource;
    /// Entry 0 stands for any surface missing from the table.
    std::vector<SurfaceAudiosWithFX> FootstepAudioClips;
    bool InvertX = false;
    float MinTimeToPlayAudio = 0.3f;
    LayerMask GroundLayers = 0;
    float CheckDistance = 0.2f;
    float UpOffset = -0.07f;
    float ForwardOffset = 0.07f;
    Ref<Transform> LeftFoot;
    Ref<Transform> RightFoot;
    float MaxFootstepDistance = 20;

    Event<const RayHit&> OnLeftFootHit;
    Event<const RayHit&> OnRightFootHit;

    bool IsFootsepActing() const { return m_IsFootsepActing; }
    const Ref<engine::Animator>& animator() const { return m_Animator; }

    /// The foot bone's position moved along the character's forward and up by the offsets; zero without the bone.
    Vec3 LeftFootCheckerPosition() const;
    Vec3 RightFootCheckerPosition() const;

    void onCreate();

protected:
    Vec3 CheckerPosition(const Ref<Transform>& foot) const;

    inline static Static<Ref<engine::Camera>> _mainCamera;
    float _checkFootstepActiveTimer = 0;
    bool _leftFootGrounded = false;
    bool _rightFootGrounded = false;
    float _checkLeftFootTimer = 0;
    float _checkRightFootTimer = 0;
    bool m_IsFootsepActing = false;
    Ref<engine::Animator> m_Animator;
};

} // namespace KqoTPS::FX
