/*
 * Switches a character between animation and a limp body, and blends it back. onStart collects the
 * bone bodies and holds them kinematic; Ragdolled(true) frees them and turns the animator off.
 * Ragdolled(false) stores the limp pose and starts a get-up, after which onLateUpdate first
 * re-places the model through Replace and then fades the stored pose out until the state is
 * Animated again.
 */
#include "game/kits/pelvra/HumanoidRagdoll.h"

#include "game/kits/pelvra/AnimatorIds.h"
#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/KitMath.h"

namespace Pelvra::Player {

namespace {

constexpr int kMostGroundHits = 16;

// Walks up the parents, counting the node itself, so the root is within itself.
bool isWithin(const Ref<Transform>& node, const Transform& root) {
    for (Ref<Transform> at = node; at; at = at->parent())
        if (at.get() == &root) return true;
    return false;
}

} // namespace

void HumanoidRagdoll::onStart() {
    if (humanoidCore && humanoidCore->transformToRotate) ragdollObject = humanoidCore->transformToRotate->object();
    if (!ragdollObject) {
        Log::warning("[Pelvra.Player.HumanoidRagdoll] {} has no core or model to hold: it never goes limp",
                     object()->name());
        return;
    }
    Gather();
    // Gather has to come first, since this loops over the bodies it found.
    SetKinematic(true);
    anim = ragdollObject->get<Animator>();
    if (!anim)
        Log::warning("[Pelvra.Player.HumanoidRagdoll] {} has no animator: a limp body never blends back",
                     ragdollObject->name());
    // Sized once here because Replace casts its ray on each frame of the get-up window.
    m_hits.resize(kMostGroundHits);
}

void HumanoidRagdoll::Gather() {
    rigidBodyComponents = ragdollObject->getAllInChildren<RigidBody>();
    components = ragdollObject->getAllInChildren<Transform>();
    bodyParts.clear();
    for (const Ref<Transform>& part : components)
        if (part->get<RigidBody>()) bodyParts.push_back({part, part->position(), part->rotation()});
}

void HumanoidRagdoll::SetKinematic(bool newValue) {
    // A body on the model's own object is left out; only those on its children switch.
    for (const Ref<RigidBody>& body : rigidBodyComponents)
        if (body && body->object() != ragdollObject) body->setKinematic(newValue);
}

void HumanoidRagdoll::Ragdolled(bool value) {
    if (value) {
        // Going limp is accepted from Animated only, so a call during the blend back is ignored.
        if (state != RagdollState::Animated) return;
        SetKinematic(false);
        if (anim) anim->setEnabled(false);
        state = RagdollState::Ragdolled;
        return;
    }
    if (state != RagdollState::Ragdolled) return;
    SetKinematic(true);
    ragdollingEndTime = Time::now();
    if (anim) anim->setEnabled(true);
    state = RagdollState::BlendToAnim;
    // Stored before the get-up is played, while the bones still lie as they fell; onLateUpdate
    // blends away from these world poses.
    for (BodyPart& part : bodyParts) {
        if (!part.transform) continue;
        part.storedPosition = part.transform->position();
        part.storedRotation = part.transform->rotation();
    }
    if (!anim) return;
    const Ref<Transform> left = anim->bone(HumanBone::LeftFoot), right = anim->bone(HumanBone::RightFoot);
    const Ref<Transform> head = anim->bone(HumanBone::Head), hips = anim->bone(HumanBone::Hips);
    if (left && right) ragdolledFeetPosition = (left->position() + right->position()) * 0.5f;
    if (head) ragdolledHeadPosition = head->position();
    if (hips) ragdolledHipPosition = hips->position();
    // A swimmer still blends back, but without a get-up animation.
    if (!humanoidCore || humanoidCore->isSwimming) return;

    const Ref<Transform>& aim = humanoidCore->aimHelper;
    const Ref<Transform>& spine = humanoidCore->aimHelperSpine;
    bool faceDown = false;
    if (aim && spine) {
        const Vec3 f = aim->forward();
        // Starts one unit behind the spine and sweeps along the aim direction, tipped slightly
        // down. A hit within 5 units means the chest faces the ground.
        faceDown = Physics::sweep(Probe::sphere(spine->position() - f, 0.5f), f - Vec3::up() * 0.2f, 5).has_value();
    }
    const AnimationId getUp = faceDown ? anim::kGetUpFront : anim::kGetUpBack;
    // A graph without the get-up blends from the limp pose into whatever it plays.
    if (anim->hasState(0, getUp)) anim->play(getUp, 0);
}

void HumanoidRagdoll::onLateUpdate() {
    if (state != RagdollState::BlendToAnim || !ragdollObject || !anim) return;
    const float now = Time::now();
    // The animator poses the bones afresh each frame, so the placement is repeated until the
    // window closes.
    if (now <= ragdollingEndTime + advancedSettings.ragdollGetUpTime) Replace();

    // A blend time of nothing ends the blend at once rather than dividing by it.
    const float past = now - ragdollingEndTime - advancedSettings.ragdollGetUpTime;
    const float blend = advancedSettings.ragdollBlendTime;
    // The weight of the limp pose. With the default 0.15 and 0.6 it is 1 up to 0.15 s, 0.5 at 0.45
    // s and 0 from 0.75 s on.
    const float a = blend > 0 ? math::clamp(1 - past / blend, 0.f, 1.f) : (past > 0 ? 0.f : 1.f);
    const Ref<Transform> hips = anim->bone(HumanBone::Hips);
    for (const BodyPart& part : bodyParts) {
        if (!part.transform || part.transform->object() == ragdollObject) continue;
        // Only the hips blend in position; the other bones need just their rotation, as moving
        // them would stretch the skeleton.
        if (part.transform == hips) {
            const Vec3 position = part.transform->position();
            part.transform->setPosition(position + (part.storedPosition - position) * a);
        }
        part.transform->setRotation(nlerp(part.transform->rotation(), part.storedRotation, a));
    }
    if (humanoidCore && humanoidCore->rb) {
        // Repeated each frame of the blend, so the character's main body gathers no speed while
        // the model is being placed.
        RigidBody& body = *humanoidCore->rb;
        body.setKinematic(false);
        body.setVelocity({});
        body.setUsesGravity(true);
    }
    // An exact test works because the clamp yields a true 0.
    if (a == 0) state = RagdollState::Animated;
}

void HumanoidRagdoll::Replace() {
    const Ref<Transform> root = ragdollObject->transform();
    const Ref<Transform> hips = anim->bone(HumanBone::Hips);
    if (!hips) return;
    // Moves the root by the gap between limp and animated hips: limp at x = 2 and animated at x =
    // 0.1 shift it by 1.9.
    const Vec3 p = root->position() + (ragdolledHipPosition - hips->position());

    std::vector<RayHit>& hits = m_hits;
    const int count = Physics::raycastAll(p, Vec3::down(), hits);
    // Below the world's floor nothing wins: he is never placed under y = 0.
    float y = 0;
    for (int i = 0; i < count; ++i) {
        const Ref<Collider>& collider = hits[i].collider;
        // The character's own colliders are skipped, or he would be stood on his own limbs.
        if (collider && isWithin(collider->transform(), *root)) continue;
        y = std::max(y, hits[i].point.y);
    }
    root->setPosition({p.x, y, p.z});

    const Ref<Transform> left = anim->bone(HumanBone::LeftFoot), right = anim->bone(HumanBone::RightFoot);
    const Ref<Transform> head = anim->bone(HumanBone::Head);
    if (!left || !right || !head) return;
    // Feet-to-head directions, flattened so that only the heading counts; the turn below lays the
    // animated body along the limp one.
    const Vec3 animated = (head->position() - (left->position() + right->position()) * 0.5f).flat().normalized();
    const Vec3 limp = (ragdolledHeadPosition - ragdolledFeetPosition).flat().normalized();
    root->setRotation(root->rotation() * Quat::fromTo(animated, limp));
}

} // namespace Pelvra::Player
