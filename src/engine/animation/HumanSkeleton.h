#pragma once

#include "engine/animation/HumanPose.h"
#include "engine/core/Asset.h"

#include <string>

namespace engine {

class Transform;

/// The measurements of one body as it was modelled: standing on y = 0 and facing +z, the arms anywhere between a T and
/// an A with the palms down (towards the thighs). Every bone is bound with no rotation, so a bone's bind matrix is the
/// translation to its joint.
struct HumanShape {
    /// Where each bone starts, in metres from the model's root.
    std::array<Vec3, kHumanBoneCount> joints{};
    /// Size of the body in clips: root motion and the hips' horizontal travel are stored in this unit.
    float humanScale = 1;

    /// A 1.9 m adult in the T pose: hips at 0.98 m, ankles at 0.143 m, human scale 1.1616.
    static HumanShape standard();

    Vec3& operator[](HumanBone bone) { return joints[indexOf(bone)]; }
    const Vec3& operator[](HumanBone bone) const { return joints[indexOf(bone)]; }

    /// Overwrites the right side with the mirror image of the left.
    void mirrorLeftToRight();
    HumanShape scaled(float factor) const;
};

/// What turns muscles into the bone rotations of one body, and back. Shared by all models of that body.
class HumanSkeleton : public Resource {
public:
    HumanSkeleton(std::string name, const HumanShape& shape);

    const HumanShape& shape() const { return m_shape; }
    float humanScale() const { return m_shape.humanScale; }
    float hipHeight() const { return m_shape[HumanBone::Hips].y; }
    /// From the ankle down to the sole, in metres.
    float footHeight() const { return m_shape[HumanBone::LeftFoot].y; }

    /// A bone's rotation against the model's root in the T pose.
    const Quat& tPoseRotation(HumanBone bone) const { return m_tPose[indexOf(bone)]; }
    /// A bone's position in its parent's space.
    const Vec3& offset(HumanBone bone) const { return m_offsets[indexOf(bone)]; }

    /// Creates the bones under `root` in the bind pose, each named by `nameOf`, and returns them in `HumanBone` order.
    std::array<Transform*, kHumanBoneCount> createBones(Transform& root) const;

    Quat localRotation(HumanBone bone, const HumanPose& pose) const;
    void readLocalRotation(HumanBone bone, const Quat& local, HumanPose& pose) const;

    Vec3 hipsPosition(const Vec3& bodyPosition) const;
    Vec3 bodyPosition(const Vec3& hipsPosition) const;

private:
    HumanShape m_shape;
    std::array<Vec3, kHumanBoneCount> m_offsets;
    std::array<Quat, kHumanBoneCount> m_tPose;
    std::array<Quat, kHumanBoneCount> m_parentTPoseInverse;
};

} // namespace engine
