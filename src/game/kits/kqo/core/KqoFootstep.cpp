/*
 * Finds the moment each foot meets the ground and answers it with a sound, a print and an event.
 * Every two seconds the distance to the main camera decides whether the feet are checked at all.
 * Each foot then keeps its own timer and grounded flag, and a ray from near its bone tells landing
 * from resting. The tag of the collider hit picks the table entry for sound and print.
 */
#include "game/kits/kqo/core/KqoFootstep.h"

#include "engine/animation/Animator.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

namespace KqoTPS::FX {

void KqoFootstep::onCreate() {
    if (!AudioSource) AudioSource = get<SoundSource>();
    m_Animator = getInChildren<engine::Animator>(Inactive::Include);
    if (m_Animator) {
        if (!LeftFoot) LeftFoot = m_Animator->bone(HumanBone::LeftFoot);
        if (!RightFoot) RightFoot = m_Animator->bone(HumanBone::RightFoot);
    }
    // An empty mask would let the ray hit nothing, so it falls back to layer 0.
    if (GroundLayers == 0) GroundLayers = Layers::bit(0);
}

Vec3 KqoFootstep::CheckerPosition(const Ref<Transform>& foot) const {
    if (!foot) return {};
    const Ref<Transform> body = transform();
    // The offsets follow the body's axes, not the foot's, so a rolling foot doesn't swing the
    // ray's start around it.
    return foot->position() + body->forward() * ForwardOffset + body->up() * UpOffset;
}

Vec3 KqoFootstep::LeftFootCheckerPosition() const {
    return CheckerPosition(LeftFoot);
}

Vec3 KqoFootstep::RightFootCheckerPosition() const {
    return CheckerPosition(RightFoot);
}

Ref<SceneObject> SurfaceAudiosWithFX::Play(const Ref<SoundSource>& audioSource,
                                           std::span<const SurfaceAudiosWithFX> surfaces, Vec3 fxPosition,
                                           Quat fxRotation, const Ref<Transform>& parent, const std::string& surfaceTag,
                                           bool hideInHierarchy) {
    if (surfaces.empty()) return nullptr;
    // The first entry stands unless a tag matches; of two entries with the same tag the earlier
    // wins.
    const SurfaceAudiosWithFX* entry = &surfaces[0];
    for (const SurfaceAudiosWithFX& surface : surfaces)
        if (surface.SurfaceTag == surfaceTag) {
            entry = &surface;
            break;
        }
    if (audioSource && !entry->AudioClips.empty())
        audioSource->playOnce(entry->AudioClips[size_t(Random::rangeInt(0, int(entry->AudioClips.size())))]);
    // Sound and print are independent: a surface without effects has already played its clip by
    // now.
    if (entry->Effects.empty()) return nullptr;
    const Ref<SceneObject>& chosen = entry->Effects[size_t(Random::rangeInt(0, int(entry->Effects.size())))];
    if (!chosen) return nullptr;
    // The scene has no hierarchy view to hide it from.
    (void)hideInHierarchy;
    const Ref<SceneObject> effect = clone(chosen.get(), fxPosition, fxRotation);
    if (parent) effect->transform()->setParent(parent, Keep::World);
    effect->setActive(true);
    destroy(effect.get(), entry->EffectsLifeTime);
    return effect;
}

void KqoFootstep::onUpdate() {
    if (!LeftFoot || !RightFoot) return;
    if (AudioSource) {
        // The timer is reset only once a camera is found, so without one the search repeats each
        // frame. Acting starts out false, which keeps a new character silent until the first
        // check.
        _checkFootstepActiveTimer += Time::delta();
        if (_checkFootstepActiveTimer >= CHECK_FOOTSTEP_DISTANCE_INTERVAL) {
            // The camera is shared by all footsteps, and looked up again once it is gone or
            // inactive.
            Ref<Camera>& camera = *_mainCamera;
            if (camera && !camera->isActiveAndEnabled()) camera = nullptr;
            if (!camera) camera = Camera::main();
            if (camera) {
                _checkFootstepActiveTimer = 0;
                m_IsFootsepActing =
                    distance(transform()->position(), camera->transform()->position()) < MaxFootstepDistance;
                AudioSource->setEnabled(m_IsFootsepActing);
            }
        }
    }
    if (!m_IsFootsepActing) return;
    CheckFoot(LeftFoot, _checkLeftFootTimer, _leftFootGrounded, false);
    CheckFoot(RightFoot, _checkRightFootTimer, _rightFootGrounded, true);
}

void KqoFootstep::CheckFoot(const Ref<Transform>& foot, float& timer, bool& grounded, bool right) {
    // After a step the foot isn't checked again until this time has passed, so its steps are at
    // least 0.3 seconds apart by default. Its grounded flag stays as it was meanwhile.
    if (timer < MinTimeToPlayAudio) {
        timer += Time::delta();
        return;
    }
    const std::optional<RayHit> hit =
        Physics::raycast(CheckerPosition(foot), -transform()->up(), CheckDistance, GroundLayers);
    if (!hit) {
        grounded = false;
        return;
    }
    // A resting foot steps once; the ray has to miss before it can step again.
    if (grounded) return;
    // The event follows even when the table gave neither sound nor print.
    PlayFootstep(*hit, right);
    (right ? OnRightFootHit : OnLeftFootHit).raise(*hit);
    timer = 0;
    grounded = true;
}

void KqoFootstep::PlayFootstep(const RayHit& hit, bool right) {
    const std::string tag = hit.collider ? hit.collider->object()->tag() : std::string();
    const Ref<SceneObject> effect =
        SurfaceAudiosWithFX::Play(AudioSource, FootstepAudioClips, hit.point, Quat::identity(), nullptr, tag, true);
    if (!effect) return;
    // Flattened to the horizontal; the length test avoids normalizing almost nothing when he faces
    // straight up or down.
    const Vec3 ahead = Vec3{transform()->forward().x, 0, transform()->forward().z};
    const Quat facing = ahead.lengthSquared() > 1e-10f ? Quat::look(ahead.normalized(), Vec3::up()) : Quat::identity();
    // Straight up the look needs another up of its own, or it has none.
    const Vec3 lookUp = cross(hit.normal, Vec3::up()).lengthSquared() > 1e-8f ? Vec3::up() : Vec3::forward();
    // Read from right to left: his heading first, then a quarter turn about x, then the tilt to
    // the ground's normal.
    effect->transform()->setRotation(Quat::look(hit.normal, lookUp) * Quat::euler(90, 0, 0) * facing);
    // One print serves both feet by mirroring x: the right foot's is flipped, or the left's when
    // InvertX is set.
    if (right != InvertX) {
        Vec3 scale = effect->transform()->localScale();
        scale.x = -scale.x;
        effect->transform()->setLocalScale(scale);
    }
}

} // namespace KqoTPS::FX
