/*
 * Builds the physics bodies that tumble after a crash. The bike becomes a single box-shaped body
 * around a clone of its model. The rider becomes a chain of jointed capsules, put straight onto a
 * skeleton's bones and recorded in a RagdollReference. The chain grows outwards from the hips,
 * because a segment is jointed to a body that must already exist.
 */
#include "content/bikes/riding/CrashDummies.h"

#include "content/bikes/BikeDimensions.h"
#include "content/physics/GameLayers.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "game/bike/physics/extras/RagdollReference.h"

namespace content {

using enum HumanBone;

namespace {

constexpr const char* kRagdollSkin = "Personagens/kelsa";

/// Makes bones into bodies, each a capsule jointed to the one it hangs from.
class RagdollBuilder {
public:
    explicit RagdollBuilder(const Animator& animator) : m_animator(animator) {}

    // `span` is the stretch that the capsule covers, taken in the bone's own axes. A null `parent`
    // leaves out the joint, which is how the hips become the root of the chain.
    Ref<RigidBody> segment(HumanBone bone, Vec3 span, float radius, float kilograms, Ref<RigidBody> parent) const {
        constexpr float kSwing = 55, kTwist = 25;
        const Ref<Transform> node = m_animator.bone(bone);
        const Ref<RigidBody> body = node->add<RigidBody>();
        body->setMass(kilograms);

        // The capsule sits on a child object so that it can be turned from upright to lie along
        // the span without turning the bone.
        const Ref<SceneObject> shape = SceneObject::create("Segment", node.get());
        shape->transform()->setLocalPose(span / 2, Quat::fromTo(Vec3::up(), span));
        const Ref<CapsuleCollider> capsule = shape->add<CapsuleCollider>();
        capsule->setRadius(radius);
        capsule->setHeight(span.length());
        if (!parent) return body;

        const Ref<SwingTwistJoint> joint = node->add<SwingTwistJoint>();
        joint->setConnectedBody(parent);
        // Any perpendicular will do: both swing limits are equal, so the bone may swing equally
        // far whichever way the second axis points.
        joint->setAxes(span.normalized(), anyPerpendicular(span));
        joint->setSwingLimits(kSwing, kSwing);
        joint->setTwistLimits(-kTwist, kTwist);
        return body;
    }

    Vec3 between(HumanBone from, HumanBone to) const {
        const HumanShape& shape = m_animator.skeleton()->shape();
        return shape[to] - shape[from];
    }

    /// The upper bone, the lower bone and the hand or foot.
    std::array<Ref<RigidBody>, 3> limb(Limb which, Ref<RigidBody> parent) const {
        // Relies on HumanBone listing a limb's three bones one after another, and after a foot the
        // bone that marks its tip.
        const HumanBone upper = upperBoneOf(which), lower = upper + 1, end = upper + 2;
        // A leg starts at 0.07 and 8 kg, then goes on to 0.056 and 4.8 kg, then 0.049 and 2.4 kg.
        // With 39 kg for hips, chest and head, the whole rider comes to 78.9 kg.
        const float radius = isArm(which) ? 0.045f : 0.07f, kilograms = isArm(which) ? 2.5f : 8;
        const Ref<RigidBody> first = segment(upper, between(upper, lower), radius, kilograms, parent);
        const Ref<RigidBody> second = segment(lower, between(lower, end), radius * 0.8f, kilograms * 0.6f, first);
        const Vec3 tip = between(end, isArm(which) ? fingerBone(indexOf(which), 2, 1) : end + 1);
        return {first, second, segment(end, tip, radius * 0.7f, kilograms * 0.3f, second)};
    }

private:
    const Animator& m_animator;
};

Ref<SceneObject> cloneSkinOrSkeleton() {
    if (const Ref<SceneObject> skin = Resources::loadTemplate(kRagdollSkin)) return clone(skin.get());
    const Ref<SceneObject> bare = SceneObject::create("");
    const auto skeleton = makeAsset<HumanSkeleton>("ragdoll", HumanShape::standard());
    skeleton->createBones(*bare->transform());
    bare->add<Animator>()->setSkeleton(skeleton);
    return bare;
}

Ref<SceneObject> buildRiderRagdoll() {
    const Ref<SceneObject> root = cloneSkinOrSkeleton();
    root->setName("Rider Ragdoll");
    const Ref<Animator> animator = root->get<Animator>();
    // Switched off so that animation does not pose the bones that physics now moves. The builder
    // still looks them up through it.
    animator->setEnabled(false);

    const RagdollBuilder builder(*animator);
    Brivo_Pro::RagdollReference& parts = *root->add<Brivo_Pro::RagdollReference>();
    const auto assign = [](const std::array<Ref<RigidBody>, 3>& bodies, auto& upper, auto& lower, auto& end) {
        std::tie(upper, lower, end) = std::tuple_cat(bodies);
    };
    parts.hips = builder.segment(Hips, builder.between(Hips, Chest), 0.12f, 14, nullptr);
    parts.chest = builder.segment(Chest, builder.between(Chest, Neck), 0.13f, 20, parts.hips);
    parts.head = builder.segment(Head, Vec3::up() * 0.22f, 0.1f, 5, parts.chest);
    assign(builder.limb(Limb::LeftFoot, parts.hips), parts.leftUpperLeg, parts.leftLowerLeg, parts.leftFoot);
    assign(builder.limb(Limb::RightFoot, parts.hips), parts.rightUpperLeg, parts.rightLowerLeg, parts.rightFoot);
    assign(builder.limb(Limb::LeftHand, parts.chest), parts.leftUpperArm, parts.leftLowerArm, parts.leftHand);
    assign(builder.limb(Limb::RightHand, parts.chest), parts.rightUpperArm, parts.rightLowerArm, parts.rightHand);
    // Done last, so that the capsule children made by the builder get the layer too.
    root->setLayerRecursively(GameLayer::kSubCharacter);
    return root;
}

} // namespace

Ref<SceneObject> buildBikeDummy(const SceneObject& model, const BikeDimensions& size) {
    return Resources::buildTemplate([&] {
        const Ref<SceneObject> root = SceneObject::create("Bike Dummy");
        root->setLayer(GameLayer::kBikeSolid);
        clone(&model, root.get());
        root->add<RigidBody>()->setMass(size.massKg);
        const Ref<BoxCollider> hull = root->add<BoxCollider>();
        // From the ground to the seat, and past both axles by a wheel's radius: a wheelbase of 1.4
        // with radii of 0.3 gives a length of 2.0.
        hull->setSize({2 * size.peg.x, size.seat.y, size.wheelbase() + size.front.radius + size.rear.radius});
        hull->setCenter({0, size.seat.y / 2, (size.front.z + size.rear.z) / 2});
        return root;
    });
}

void installRiderRagdoll() {
    Resources::defineTemplate(kRiderRagdollPath, buildRiderRagdoll);
}

} // namespace content
