#pragma once

#include <string_view>
#include <vector>

namespace content {

enum class DrivenWheels { Front, Rear, All };

/// How one of the player's cars goes, stops and turns.
struct CarTuning {
    std::string_view id;

    DrivenWheels driven;
    float torque; ///< N·m at the peak.
    float peakRpm;
    float maxRpm;
    float shiftUpRpm;
    float topSpeed; ///< km/h
    std::vector<float> gears;
    bool turbo = false;

    float massHeight;  ///< Of the centre of mass above the ground, in metres.
    float frontWeight; ///< The share of the weight on the front axle.
    float bounceHz;    ///< The springs' own frequency: 1.2 floats, 2 is sporty.
    float grip;        ///< Of the tyres on asphalt, in g.
    float braking;     ///< What a full pedal asks of them, in g.
    float dragArea;    ///< m², with the shape's coefficient.
    float tankLiters;
    bool nitrous = false;
    bool hitch = false;
    bool dualClutch = false;

    float handbrake = 1;               ///< A full handbrake's pull, of a standard one's.
    float stabilityGrip = 0.85f;       ///< In g: the stability program follows the steering up to it.
    float stabilityUndersteer = 0.01f; ///< s²/m: how much less the car turns, the faster it goes, to the same lock.
};

/// Throws for an unknown id.
const CarTuning& carTuning(std::string_view id);
/// The fully fitted test car's: the saloon's, with a sports kit.
const CarTuning& testCarTuning();

} // namespace content
