/*
 * Answers which bone is the parent of another and what each bone is called, both derived from the
 * order of the enumeration.
 */
#include "engine/animation/HumanBone.h"

#include <string>

namespace engine {
namespace {

// The order must match HumanBone, as nameOf() indexes the result: 7 centre names, then 24 a side,
// make 55.
std::array<std::string, kHumanBoneCount> makeNames() {
    std::array<std::string, kHumanBoneCount> names;
    auto next = names.begin();
    for (const char* name : {"Hips", "Spine", "Chest", "UpperChest", "Neck", "Head", "Jaw"}) *next++ = name;
    for (const std::string side : {"Left", "Right"}) {
        for (const char* name :
             {"Eye", "UpperLeg", "LowerLeg", "Foot", "Toes", "Shoulder", "UpperArm", "LowerArm", "Hand"})
            *next++ = side + name;
        for (const char* finger : {"Thumb", "Index", "Middle", "Ring", "Little"})
            for (const char* joint : {"Proximal", "Intermediate", "Distal"}) *next++ = side + finger + joint;
    }
    return names;
}

} // namespace

HumanBone parentOf(HumanBone bone) {
    using enum HumanBone;
    const int side = isRight(bone) ? 1 : 0;
    // Right bones are looked up as their left twins: RightIndexProximal becomes LeftIndexProximal,
    // whose LeftHand is turned back into RightHand.
    switch (side == 1 ? opposite(bone) : bone) {
    case Hips:
    case LeftUpperLeg: return Hips;
    case LeftEye: return Head;
    case LeftShoulder: return UpperChest;
    case LeftIndexProximal:
    case LeftMiddleProximal:
    case LeftRingProximal:
    case LeftLittleProximal: return onSide(LeftHand, side);
    // Elsewhere the parent is the bone just before, so RightFoot gives RightLowerLeg.
    default: return bone + -1;
    }
}

std::string_view nameOf(HumanBone bone) {
    static const auto names = makeNames();
    return names[indexOf(bone)];
}

} // namespace engine
