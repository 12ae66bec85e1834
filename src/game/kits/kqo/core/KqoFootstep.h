#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Physics.h"

#include <span>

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

    /// Plays a random clip of the entry for that tag (or of the first) and spawns one of its effects, which it
    /// returns; nothing without entries or effects.
    static Ref<SceneObject> Play(const Ref<SoundSource>& audioSource, std::span<const SurfaceAudiosWithFX> surfaces,
                                 Vec3 fxPosition, Quat fxRotation, const Ref<Transform>& parent,
                                 const std::string& surfaceTag, bool hideInHierarchy);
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
    void onUpdate();

protected:
    /// One foot's check: a step when it finds the ground after being in the air.
    void CheckFoot(const Ref<Transform>& foot, float& timer, bool& grounded, bool right);
    void PlayFootstep(const RayHit& hit, bool right);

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
