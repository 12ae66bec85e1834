/*
 * Builds a ragdoll on an animator's skeleton: one pass over the segments adds a body and a box to
 * each bone and joints it to its parent's body, which `byBone` remembers from an earlier turn. The
 * head follows separately, hung from the chest. The bodies come back in segment order, with the
 * head last.
 */
#include "content/kits/KitBoneBodies.h"

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace content::kits {

using namespace engine;

std::vector<Ref<RigidBody>> addBoneBodies(const Animator& animator, std::span<const BoneSegment> segments,
                                          float headRadius) {
    std::vector<Ref<RigidBody>> bodies;
    std::map<HumanBone, Ref<RigidBody>> byBone;
    for (const BoneSegment& segment : segments) {
        const Ref<Transform> bone = animator.bone(segment.bone), end = animator.bone(segment.towards);
        if (!bone || !end) continue;
        // Measured in world axes but used as the bone's local ones below, so the bones must be
        // unrotated and unscaled when this runs.
        const Vec3 span = end->position() - bone->position();
        const Ref<RigidBody> body = bone->add<RigidBody>();
        body->setMass(segment.kilograms);
        body->setKinematic(true);
        body->setLinearDamping(0.05f);
        body->setAngularDamping(0.6f);
        const Ref<BoxCollider> box = bone->add<BoxCollider>();
        // A span may point down or left, but a size must be positive. A shin of (0, -0.4, 0) with
        // thickness 0.12 gets a box of 0.12 x 0.36 x 0.12, a little short of both joints.
        const Vec3 extent{std::abs(span.x), std::abs(span.y), std::abs(span.z)};
        box->setCenter(span * 0.5f);
        box->setSize(Vec3{std::max(extent.x * 0.9f, segment.thickness), std::max(extent.y * 0.9f, segment.thickness),
                          std::max(extent.z * 0.9f, segment.thickness)});
        bone->object()->setTag("Bone");
        // The root names itself as parent and gets no joint.
        if (segment.bone != segment.parent) {
            const Ref<SwingTwistJoint> joint = bone->add<SwingTwistJoint>();
            joint->setConnectedBody(byBone[segment.parent]);
            joint->setAxes(span.normalized(), anyPerpendicular(span));
            const bool knee = segment.bone == HumanBone::LeftLowerLeg || segment.bone == HumanBone::RightLowerLeg;
            // A knee swings widely about one axis and hardly at all about the other.
            joint->setSwingLimits(knee ? 70.f : 50.f, knee ? 8.f : 45.f);
            joint->setTwistLimits(-20, 20);
        }
        byBone[segment.bone] = body;
        bodies.push_back(body);
    }
    // The head is a ball on the chest.
    if (const Ref<Transform> head = animator.bone(HumanBone::Head); head && byBone[HumanBone::Chest]) {
        const Ref<RigidBody> body = head->add<RigidBody>();
        body->setMass(5);
        body->setKinematic(true);
        body->setAngularDamping(0.6f);
        const Ref<SphereCollider> ball = head->add<SphereCollider>();
        ball->setRadius(headRadius);
        ball->setCenter({0, 0.09f, 0.02f});
        head->object()->setTag("Bone");
        const Ref<SwingTwistJoint> joint = head->add<SwingTwistJoint>();
        joint->setConnectedBody(byBone[HumanBone::Chest]);
        joint->setAxes(Vec3::up(), Vec3::forward());
        joint->setSwingLimits(35, 35);
        joint->setTwistLimits(-50, 50);
        bodies.push_back(body);
    }
    return bodies;
}

} // namespace content::kits
