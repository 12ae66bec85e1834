#pragma once

#include "engine/Prelude.h"

namespace engine {
class Mesh;
}

namespace content {

struct HorseBone {
    std::string name;
    int parent = -1;
    /// From the ground under the saddle, with the horse facing +z.
    Vec3 joint;
};

namespace horse_bone {

inline constexpr int kBody = 0;
inline constexpr int kNeck = 1;
inline constexpr int kTail = 2;
/// Legs are front left, front right, hind left, hind right; the lower bone and the hoof follow the upper one.
constexpr int upperLeg(int leg) {
    return 3 + 3 * leg;
}

} // namespace horse_bone

/// The top of the saddle.
inline constexpr Vec3 kHorseSeat{0, 1.56f, 0.02f};

/// Parents come first.
std::vector<HorseBone> horseBones();

/// A saddled bay, coloured in its vertices and skinned to `horseBones`.
Asset<Mesh> buildHorseMesh();

} // namespace content
