#pragma once

enum class Vekt_WheelSubstepProfile { Realistic, Arcade, OffRoad, HighSpeed };

/// How many times in each physics step a car's wheels are solved.
struct Vekt_WheelSubsteps {
    float speedThreshold; ///< m/s
    int stepsBelow;
    int stepsAbove;
};
