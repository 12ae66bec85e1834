/*
 * Carries poses between HumanPose and the transforms of a model's bones. The constructor finds the
 * bones by name; read() and write() then convert between muscles and local rotations through the
 * skeleton, remembering recent results for each bone to save repeated conversions. reach() and
 * orient() turn bones directly, and a later write() notices this by comparing each transform with
 * what it left there.
 */
#include "engine/animation/HumanPoser.h"

#include "engine/animation/TwoBoneIk.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <cstring>
#include <stdexcept>

namespace engine {
namespace {

template <typename Value> bool sameBits(const Value& one, const Value& other) {
    return std::memcmp(&one, &other, sizeof one) == 0;
}

} // namespace

HumanPoser::HumanPoser(Asset<HumanSkeleton> skeleton, Transform& root)
    : m_skeleton(std::move(skeleton)), m_root(&root) {
    for (int index = 0; index < kHumanBoneCount; ++index) {
        const HumanBone wanted = humanBone(index);
        // Each bone is sought from its parent, which is already filled in because parents have
        // lower indices.
        Transform& parent = index == 0 ? root : bone(parentOf(wanted));
        m_bones[index] = parent.find(nameOf(wanted));
        if (!m_bones[index])
            throw std::invalid_argument("The model '" + root.name() + "' has no bone " + std::string(nameOf(wanted)));
    }
}

HumanPoser::Turns& HumanPoser::turns() const {
    if (!m_turns) m_turns = std::make_shared<Turns>();
    return *m_turns;
}

void HumanPoser::read(HumanPose& pose) const {
    const HumanSkeleton& skeleton = *m_skeleton;
    pose.bodyPosition = skeleton.bodyPosition(bone(HumanBone::Hips).localPosition());
    skeleton.readLocalRotation(HumanBone::Hips, m_bones[0]->localRotation(), pose);
    Turns& turns = this->turns();
    for (int index = 1; index < kHumanBoneCount; ++index) {
        const HumanBone bone = humanBone(index);
        const Quat local = m_bones[index]->localRotation();
        float* const muscles = &pose.muscles[size_t(firstMuscleOf(bone))];
        std::array<float, kMusclesPerBone>& kept = turns.readMuscles[size_t(index)];
        // The muscles are worked out again only when the bone's rotation differs from the one last
        // read; otherwise the kept values are copied into the pose.
        if (!turns.readKnown[size_t(index)] ||
            std::memcmp(&turns.readRotations[size_t(index)], &local, sizeof local) != 0) {
            skeleton.readLocalRotation(bone, local, pose);
            std::memcpy(kept.data(), muscles, sizeof kept);
            turns.readRotations[size_t(index)] = local;
            turns.readKnown[size_t(index)] = true;
        } else {
            std::memcpy(muscles, kept.data(), sizeof kept);
        }
    }
}

void HumanPoser::write(const HumanPose& pose) const {
    const HumanSkeleton& skeleton = *m_skeleton;
    m_bones[0]->setLocalPose(skeleton.hipsPosition(pose.bodyPosition), pose.bodyRotation);
    Turns& turns = this->turns();
    for (int index = 1; index < kHumanBoneCount; ++index) {
        const float* const muscles = &pose.muscles[size_t(index - 1) * kMusclesPerBone];
        // Two results are kept for each bone, so a caller that alternates between two poses
        // converts each only once.
        Written& written = turns.written[size_t(index)];
        // Compared bit for bit, so that a negative zero or a NaN is worked out as it always was.
        const auto gave = [&](int kept) {
            return written.known[size_t(kept)] &&
                   std::memcmp(written.muscles[size_t(kept)].data(), muscles, sizeof(written.muscles[0])) == 0;
        };
        const int latest = written.latest;
        Transform& target = *m_bones[index];
        const HumanBone bone = humanBone(index);
        const Vec3& offset = skeleton.offset(bone);
        int kept = latest;
        if (gave(latest)) {
            // Matching muscles are not enough to skip the bone: something else may have moved it
            // since, so its present rotation and position must also be those left by the last
            // write.
            if (written.holds && sameBits(target.localRotation(), written.held) &&
                sameBits(target.localPosition(), offset))
                continue; // the same rotation again, on a bone that nothing has turned since
        } else if (gave(1 - latest)) {
            // The slots are 0 and 1, so this names the other one.
            kept = 1 - latest;
        } else {
            kept = 1 - latest; // the one used longer ago makes way
            std::memcpy(written.muscles[size_t(kept)].data(), muscles, sizeof(written.muscles[0]));
            written.rotations[size_t(kept)] = skeleton.localRotation(bone, pose);
            written.known[size_t(kept)] = true;
        }
        const Quat& rotation = written.rotations[size_t(kept)];
        target.setLocalPose(offset, rotation);
        written.latest = std::uint8_t(kept);
        // A refused rotation is refused, and reported, again at every write.
        written.held = target.localRotation();
        // Adding z and w fits four components into a three-part test: a NaN or an infinity in
        // either leaves the sum not finite. While this is false the bone is never skipped.
        written.holds = Vec3(rotation.x, rotation.y, rotation.z + rotation.w).isFinite();
    }
}

void HumanPoser::reach(Limb limb, const Vec3& target, const Vec3& hint) const {
    // Resetting the upper and lower bones to this pose first makes the solver start from the same
    // bend each time, not from its previous answer. The hand or foot keeps its local rotation.
    static const HumanPose halfBent;
    const HumanBone upper = upperBoneOf(limb);
    for (const HumanBone reset : {upper, upper + 1})
        bone(reset).setLocalRotation(m_skeleton->localRotation(reset, halfBent));
    solveTwoBone(bone(upper), bone(upper + 1), bone(upper + 2), {.position = target, .hint = hint, .hintWeight = 1});
}

// The turn is applied on top of the T-pose rotation, so an identity turn puts the bone back as in
// the T pose.
void HumanPoser::orient(HumanBone turned, const Quat& turn) const {
    bone(turned).setRotation(turn * m_skeleton->tPoseRotation(turned));
}

} // namespace engine
