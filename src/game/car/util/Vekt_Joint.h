#pragma once

#include "engine/Prelude.h"
#include "engine/physics/JointSettings.h"

namespace engine {
class Joint;
class RigidBody;
} // namespace engine

/// A joint's settings and its object's place, kept so that a part that came loose can be put back.
struct Vekt_Joint {
    Ref<RigidBody> connectedBody;
    JointSettings settings; ///< The anchor, the axes, and the six motions with their limits.
    Vec3 orgLocalPosition;
    Quat orgLocalRotation;
    Ref<Transform> orgParent;

    void GetProperties(const Joint& joint);
    void SetProperties(Joint& joint) const;
    static void LockPart(Joint& joint);
    static void LoosePart(Joint& joint);
};
