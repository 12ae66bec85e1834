#pragma once

#include "engine/animation/HumanPoser.h"

#include <vector>

namespace content::people {

using namespace engine;

inline constexpr int kLeft = 0;
inline constexpr int kRight = 1;
inline constexpr float kAnkleHeight = 0.143f;

/// -1 for the left side and 1 for the right.
constexpr float signOf(int side) {
    return side == kLeft ? -1.f : 1.f;
}

struct Leg {
    Vec3 ankle;
    Vec3 turn{};       ///< Of the foot; a positive pitch lifts the heel.
    float kneeOut = 0; ///< Degrees.
};

/// Told alike for both sides: x points away from the body.
struct Arm {
    Vec3 wrist{0.065f, -0.558f, 0.045f}; ///< From the shoulder, in the chest's axes.
    Vec3 elbow{0.3f, 0, -1};             ///< The way the elbow points.
    float twist = 10;                    ///< Degrees; with the forearm held forwards, 90 is palm down and -90 palm up.
    float flex = 0;                      ///< Degrees that the hand bends towards its palm.
    float fingers = 0.25f;               ///< 0 flat, 1 a fist.
    float thumb = 0.25f;
};

/// A pose of the reference body as an animator thinks of it: where the hips, feet and hands are, and how the back
/// bends. Places are in metres on the clip's stage; turns are Euler degrees (forwards, to the right, to lean left).
struct Stance {
    Vec3 hips{0, 0.977f, 0};
    Vec3 hipsTurn{};
    Vec3 back{}; ///< Shared out along the spine.
    Vec3 head{}; ///< Against the chest, shared with the neck.
    std::array<Leg, 2> legs{Leg{{-0.115f, kAnkleHeight, 0}, {0, -7, 0}}, Leg{{0.115f, kAnkleHeight, 0}, {0, 7, 0}}};
    std::array<Arm, 2> arms{};

    /// Sends a wrist to a place on the stage. Set the hips and the back first.
    Stance& reach(int side, Vec3 place);
    /// Stands a foot flat on the ground.
    Stance& plant(int side, float x, float z, float heading);
    /// Rolls a flat foot on to its ball, or with a negative pitch on to its heel, without sliding it.
    Stance& roll(int side, float pitch);

    Stance mirrored() const;
    /// Turned about the stage's origin, and then moved.
    Stance placed(Vec3 offset, float heading = 0) const;
    Stance blended(const Stance& other, float weight) const;

    /// Poses a model of the reference body, wherever its root is.
    void applyTo(const HumanPoser& model) const;
};

/// Stances at moments of a clip, joined by curves that never overshoot: a foot that two keys agree on stays put.
class Keyframes {
public:
    /// `time` is normalised, and later than the last key's.
    Keyframes& add(float time, const Stance& stance);
    /// A foot that moves between two keys on the ground is lifted on the way.
    Stance at(float time) const;

private:
    std::vector<float> m_times;
    std::vector<Stance> m_stances;
};

} // namespace content::people
