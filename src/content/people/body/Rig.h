#pragma once

#include "content/people/Look.h"
#include "engine/animation/HumanSkeleton.h"
#include "engine/render/Mesh.h"

#include <functional>

/// Every person is modelled round one reference skeleton, left side only, and is mirrored and resized afterwards.
namespace content::people {

using namespace engine;

/// The reference body with its arms lowered halfway, so that shoulders have little to bend either way.
const HumanShape& referenceShape();
/// The joints of the left arm are easier to model round while it points along -x; this lowers it to where it is bound.
Vec3 lowerArm(Vec3 point);
/// The inverse of `lowerArm`.
Vec3 raiseArm(Vec3 point);

/// Takes a point of the reference body to a body of that build. Ankles stay at their height.
Vec3 resized(Vec3 point, const Build& build);
HumanShape shapeOf(const Build& build);

/// The bones that move a point on the left half of the reference body.
using Binding = std::function<BoneWeights(Vec3)>;

/// Trunk, neck, arm and leg. Skin and cloth share it, so that one never slips through the other.
BoneWeights bodyBinding(Vec3 point);
BoneWeights footBinding(Vec3 point);
Binding fingerBinding(int finger);
Binding rigidBinding(HumanBone bone);

} // namespace content::people
