#pragma once

#include "engine/animation/Muscles.h"

#include <bitset>

namespace engine {

/// A set of bones. The hips stand for the body's position and rotation, and for root motion.
class BodyMask {
public:
    static BodyMask none() { return {}; }
    static BodyMask all() { return from(HumanBone::Hips); }

    /// `root` and every bone below it.
    static BodyMask from(HumanBone root);

    bool has(HumanBone bone) const { return m_bones[indexOf(bone)]; }
    BodyMask operator|(const BodyMask& other) const;

private:
    std::bitset<kHumanBoneCount> m_bones;
};

/// A pose that fits every humanoid, whatever its size and proportions.
struct HumanPose {
    /// The hips against the model's root: x and z in human scales, y in standing hip heights (1 keeps the feet on the
    /// ground).
    Vec3 bodyPosition{0, 1, 0};
    /// The hips against the model's root; the identity stands upright and faces forward.
    Quat bodyRotation = Quat::identity();
    std::array<float, kMuscleCount> muscles{};

    /// Standing with the arms straight out and the palms down.
    static const HumanPose& tPose();
    /// Standing with the arms hanging, and every elbow, knee and finger a little bent.
    static const HumanPose& atEase();

    std::span<const float, kMusclesPerBone> musclesOf(HumanBone bone) const {
        return std::span(muscles).subspan(firstMuscleOf(bone)).first<kMusclesPerBone>();
    }

    /// Sets a bone's muscles from its turn away from the T pose (see `jointRotation`).
    void setJoint(HumanBone bone, const Quat& rotation);

    /// Swaps left and right.
    void mirror();

    /// Moves this pose the fraction `weight` of the way to `other`.
    void blendTowards(const HumanPose& other, float weight);
    void blendTowards(const HumanPose& other, float weight, const BodyMask& mask);
};

} // namespace engine
