#pragma once

#include "engine/animation/HumanSkeleton.h"
#include "engine/core/Ref.h"

#include <bitset>
#include <memory>

namespace engine {

class Transform;

/// Reads and writes the pose of one model. A plain value, cheap to keep; it does not own the bones.
class HumanPoser {
public:
    HumanPoser() = default;

    /// Finds the bones that `HumanSkeleton::createBones` made under `root`; throws when one is missing.
    HumanPoser(Asset<HumanSkeleton> skeleton, Transform& root);

    /// False when it was never bound, or its model is gone.
    explicit operator bool() const { return m_skeleton && m_bones[0]; }

    const Asset<HumanSkeleton>& skeleton() const { return m_skeleton; }
    Transform& root() const { return *m_root; }
    Transform& bone(HumanBone bone) const { return *m_bones[indexOf(bone)]; }

    void read(HumanPose& pose) const;
    /// Sets every bone's local position and rotation. Scales are left alone.
    void write(const HumanPose& pose) const;

    /// Puts a wrist or an ankle on a world point, with the elbow or knee bent only about its hinge and aimed at `hint`.
    /// For authoring: unlike `solveTwoBone`, the result does not depend on how the limb was bent before.
    void reach(Limb limb, const Vec3& target, const Vec3& hint) const;

    /// Turns a bone so that it lies in the world as it would in a T pose that had been turned by `turn`.
    void orient(HumanBone bone, const Quat& turn) const;

private:
    /// Each bone's rotations as last written and the muscles they came from, and as last read and the muscles it gave:
    /// from one frame to the next most of a model's bones keep still, and the same muscles always give the same
    /// rotation, and the same rotation the same muscles. Two are kept a bone, since a rider's model is written twice a
    /// frame, by its animator and then by the pose taken over from the bike's rider, and one would be lost each time.
    struct Written {
        std::array<std::array<float, kMusclesPerBone>, 2> muscles{};
        std::array<Quat, 2> rotations{};
        /// What the bone held once written, while that came of the write: one that still holds it needs no write.
        Quat held{};
        std::array<bool, 2> known{};
        /// Which of the two it was last set from.
        std::uint8_t latest = 0;
        bool holds = false;
    };
    struct Turns {
        std::array<Written, kHumanBoneCount> written{};
        std::array<Quat, kHumanBoneCount> readRotations{};
        std::array<std::array<float, kMusclesPerBone>, kHumanBoneCount> readMuscles{};
        std::bitset<kHumanBoneCount> readKnown;
    };

    Turns& turns() const;

    Asset<HumanSkeleton> m_skeleton;
    Ref<Transform> m_root;
    std::array<Ref<Transform>, kHumanBoneCount> m_bones;
    /// Made at the first read or write; copies share it, as they share the skeleton.
    mutable std::shared_ptr<Turns> m_turns;
};

} // namespace engine
