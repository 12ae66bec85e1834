/*
 * Moves a character between three states: animated, limp and blending back. SetActiveRagdoll hands
 * the bones to physics and shuts off the animator and the character's own body and collider. GetUp
 * records the limp pose and turns them on again, then onLateUpdate fades that pose out over the
 * animation. onUpdate decides when he gets up; m_Time restarts at each change, so it times both
 * the lying and the blend. Reset goes straight to the animated state.
 */
#include "game/kits/kqo/core/KqoRagdoller.h"

#include "engine/animation/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/kits/kqo/core/KqoCharacterBrain.h"
#include "game/kits/kqo/core/KqoMath.h"

namespace KqoTPS {
namespace {

/// Normalised linear blend, t clamped.
Quat blend(Quat from, Quat to, float t) {
    t = math::clamp01(t);
    // A quaternion and its negative are the same rotation, so flipping one on a negative dot
    // product makes the blend turn the shorter way.
    if (dot(from, to) < 0) to = {-to.x, -to.y, -to.z, -to.w};
    return Quat{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t,
                from.w + (to.w - from.w) * t}
        .normalized();
}

} // namespace

void KqoRagdoller::onCreate() {
    if (!Character) Character = get<CharacterBrain::KqoCharacterBrain>();
    if (!Animator) Animator = getInChildren<engine::Animator>(Inactive::Include);
    if (BoneBodies.empty() && Animator)
        for (const Ref<RigidBody>& body : Animator->getAllInChildren<RigidBody>(Inactive::Include))
            if (body->object() != Animator->object()) BoneBodies.push_back(body);
    if (BoneBodies.empty()) Log::warning("[Kqo] {} has no bone bodies: it falls down as a statue", name());
    // The bones stay kinematic until SetActiveRagdoll frees them, so that physics does not pull
    // against the animation.
    SetBonesKinematic(true);
}

void KqoRagdoller::SetBonesKinematic(bool kinematic) {
    for (const Ref<RigidBody>& body : BoneBodies)
        if (body) body->setKinematic(kinematic);
}

void KqoRagdoller::SetActiveRagdoll(Vec3 impulse) {
    if (m_State == RagdollState::Ragdolled) return;
    // Read before the character's body is stopped below, so that the bones carry on at its speed.
    const Vec3 speed = Character && Character->rb ? Character->rb->velocity() : Vec3{};
    // An animator left on would write its pose over the bones that physics is moving.
    if (Animator) Animator->setEnabled(false);
    SetBonesKinematic(false);
    for (const Ref<RigidBody>& body : BoneBodies)
        if (body) body->setVelocity(KqoMath::Finite(speed));
    if (!BoneBodies.empty() && BoneBodies.front() && impulse.isFinite())
        BoneBodies.front()->addForce(impulse, Push::Impulse);
    if (Character) {
        Character->IsRagdolled = true;
        if (Character->rb) {
            Character->rb->setVelocity({});
            Character->rb->setKinematic(true);
        }
        if (Character->coll) Character->coll->setEnabled(false);
    }
    m_State = RagdollState::Ragdolled;
    m_Time = 0;
}

void KqoRagdoller::GetUp() {
    if (m_State != RagdollState::Ragdolled) return;
    if (Character && Character->IsDead) return;
    // This comes before the animator is enabled, which would overwrite the limp pose that the
    // blend starts from.
    StandWhereTheHipsLie();
    SetBonesKinematic(true);
    if (Animator) Animator->setEnabled(true);
    if (Character) {
        if (Character->rb) {
            Character->rb->setKinematic(false);
            Character->rb->setVelocity({});
        }
        if (Character->coll) Character->coll->setEnabled(true);
    }
    m_State = RagdollState::BlendToAnim;
    m_Time = 0;
}

void KqoRagdoller::Reset() {
    SetBonesKinematic(true);
    if (Animator) Animator->setEnabled(true);
    if (Character) {
        // Cleared here as well as in onUpdate, so the character is not marked limp until the next
        // frame.
        Character->IsRagdolled = false;
        if (Character->rb) {
            Character->rb->setKinematic(false);
            Character->rb->setVelocity({});
        }
        if (Character->coll) Character->coll->setEnabled(true);
    }
    m_Limp.clear();
    m_State = RagdollState::Animated;
    m_Time = 0;
}

void KqoRagdoller::StandWhereTheHipsLie() {
    m_Limp.clear();
    if (!Animator) return;
    // World poses are kept because the root is about to move, and would carry the bones along with
    // it.
    for (const Ref<Transform>& bone : Animator->getAllInChildren<Transform>(Inactive::Include))
        if (bone != Animator->transform()) m_Limp.push_back({bone, bone->position(), bone->rotation()});
    const Ref<Transform> hips = Animator->bone(HumanBone::Hips);
    const Ref<Transform> head = Animator->bone(HumanBone::Head);
    if (!hips) return;
    const Ref<Transform> root = transform();
    const Vec3 up =
        Character && Character->UpDirection.normalized() != Vec3{} ? Character->UpDirection.normalized() : Vec3::up();
    // The feet go under the hips on the ground below them, never under the floor he lies on.
    Vec3 standAt = hips->position();
    std::array<RayHit, 8> hits;
    // The ray starts 0.5 above the hips, so hips sunk a little into the floor still find it. At a
    // length of 3 it reaches 2.5 below them.
    const int count =
        Physics::raycastAll(hips->position() + up * 0.5f, -up, hits, 3,
                            Character ? Character->GroundLayers : Physics::kDefaultMask, Triggers::Ignore);
    bool grounded = false;
    for (int i = 0; i < count; ++i) {
        // His own limbs can lie between the hips and the floor, and must not be taken for ground.
        if (hits[i].collider && hits[i].collider->transform()->isChildOf(root.get())) continue;
        standAt = hits[i].point;
        grounded = true;
        break;
    }
    if (!grounded) standAt = hips->position() - up * 0.15f;
    // He gets up facing the way his body lay, head end forward.
    Vec3 facing = head ? KqoMath::Across(head->position() - hips->position(), up).normalized() : Vec3{};
    // Without a head bone, or with the head straight above or below the hips, the body gives no
    // heading, so he keeps the root's.
    if (facing == Vec3{}) facing = KqoMath::Across(root->forward(), up).normalized();
    if (Character)
        Character->Teleport(standAt, facing);
    else
        root->setPose(standAt, Quat::look(facing, up));
    // The bones keep where they lay until the blend takes them.
    for (const LimpBone& limp : m_Limp)
        if (limp.Bone) limp.Bone->setPose(limp.Position, limp.Rotation);
}

void KqoRagdoller::onUpdate() {
    m_Time += Time::delta();
    // The flag holds through the blend too, and drops in the first update after the state is back
    // to Animated.
    if (Character) Character->IsRagdolled = m_State != RagdollState::Animated;
    if (m_State != RagdollState::Ragdolled || !Character || Character->IsDead) return;
    // He stays down while still moving, and at most twice as long.
    bool settled = true;
    for (const Ref<RigidBody>& body : BoneBodies)
        if (body && body->velocity().lengthSquared() > 0.25f) settled = false;
    // With TimeToGetUp at 2.5 he rises after 2.5 seconds if no bone moves faster than 0.5 m/s
    // (0.25 squared), and after 5 seconds even if one still does.
    if (m_Time >= TimeToGetUp && (settled || m_Time >= TimeToGetUp * 2)) GetUp();
}

void KqoRagdoller::onLateUpdate() {
    if (m_State != RagdollState::BlendToAnim) return;
    const float t = BlendTime > 0 ? m_Time / BlendTime : 1.f;
    if (t >= 1) {
        m_State = RagdollState::Animated;
        m_Limp.clear();
        return;
    }
    // The animation has just written its pose: lean it back towards the limp one, less each frame.
    const float keep = 1 - math::smooth01(t);
    const Ref<Transform> hips = Animator ? Animator->bone(HumanBone::Hips) : nullptr;
    for (const LimpBone& limp : m_Limp) {
        if (!limp.Bone) continue;
        // Only the hips are given a position. The other bones just turn, which keeps the limbs at
        // their length during the blend.
        if (limp.Bone == hips) limp.Bone->setPosition(lerp(limp.Bone->position(), limp.Position, keep));
        limp.Bone->setRotation(blend(limp.Bone->rotation(), limp.Rotation, keep));
    }
}

void KqoRagdoller::onDestroy() {
    m_Limp.clear();
}

} // namespace KqoTPS
