#include "engine/animation/HumanPoser.h"

#include "engine/animation/TwoBoneIk.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <stdexcept>

namespace engine {

HumanPoser::HumanPoser(Asset<HumanSkeleton> skeleton, Transform& root)
    : m_skeleton(std::move(skeleton)), m_root(&root) {
    for (int index = 0; index < kHumanBoneCount; ++index) {
        const HumanBone wanted = humanBone(index);
        Transform& parent = index == 0 ? root : bone(parentOf(wanted));
        m_bones[index] = parent.find(nameOf(wanted));
        if (!m_bones[index])
            throw std::invalid_argument("The model '" + root.name() + "' has no bone " + std::string(nameOf(wanted)));
    }
}

void HumanPoser::read(HumanPose& pose) const {
    const HumanSkeleton& skeleton = *m_skeleton;
    pose.bodyPosition = skeleton.bodyPosition(bone(HumanBone::Hips).localPosition());
    for (int index = 0; index < kHumanBoneCount; ++index)
        skeleton.readLocalRotation(humanBone(index), m_bones[index]->localRotation(), pose);
}

void HumanPoser::write(const HumanPose& pose) const {
    const HumanSkeleton& skeleton = *m_skeleton;
    m_bones[0]->setLocalPose(skeleton.hipsPosition(pose.bodyPosition), pose.bodyRotation);
    for (int index = 1; index < kHumanBoneCount; ++index)
        m_bones[index]->setLocalPose(skeleton.offset(humanBone(index)), skeleton.localRotation(humanBone(index), pose));
}

void HumanPoser::reach(Limb limb, const Vec3& target, const Vec3& hint) const {
    static const HumanPose halfBent;
    const HumanBone upper = upperBoneOf(limb);
    for (const HumanBone reset : {upper, upper + 1})
        bone(reset).setLocalRotation(m_skeleton->localRotation(reset, halfBent));
    solveTwoBone(bone(upper), bone(upper + 1), bone(upper + 2), {.position = target, .hint = hint, .hintWeight = 1});
}

void HumanPoser::orient(HumanBone turned, const Quat& turn) const {
    bone(turned).setRotation(turn * m_skeleton->tPoseRotation(turned));
}

} // namespace engine
