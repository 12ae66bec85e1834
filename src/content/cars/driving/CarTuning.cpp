#include "content/cars/driving/CarTuning.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace content {

namespace {

using enum DrivenWheels;

// A tall vehicle has less grip than would tip it over: it slides first.
// clang-format off
const CarTuning kTunings[] = {
    {.id = "vizoduvo", .driven = Front, .torque = 135, .peakRpm = 4200, .maxRpm = 6600, .shiftUpRpm = 5500,
     .topSpeed = 165, .gears = {3.9, 2.3, 1.55, 1.2, 1},
     .massHeight = 0.48, .frontWeight = 0.6, .bounceHz = 1.6, .grip = 1, .braking = 0.92,
     .dragArea = 0.62, .tankLiters = 45, .dualClutch = true},
    {.id = "sabre", .driven = Rear, .torque = 380, .peakRpm = 4500, .maxRpm = 7000, .shiftUpRpm = 5500,
     .topSpeed = 240, .gears = {3.3, 2.2, 1.6, 1.25, 1.02, 0.85},
     .massHeight = 0.42, .frontWeight = 0.5, .bounceHz = 1.9, .grip = 1.12, .braking = 1.02,
     .dragArea = 0.66, .tankLiters = 65, .nitrous = true, .dualClutch = true},
    {.id = "windsor", .driven = Rear, .torque = 470, .peakRpm = 4200, .maxRpm = 6600, .shiftUpRpm = 5500,
     .topSpeed = 230, .gears = {3.4, 2.25, 1.65, 1.27, 1.02, 0.85},
     .massHeight = 0.5, .frontWeight = 0.5, .bounceHz = 1.35, .grip = 1.02, .braking = 0.93,
     .dragArea = 0.75, .tankLiters = 80},
    {.id = "SW4NQ", .driven = All, .torque = 390, .peakRpm = 2800, .maxRpm = 4800, .shiftUpRpm = 4000,
     .topSpeed = 175, .gears = {3.8, 2.35, 1.62, 1.23, 1, 0.85}, .turbo = true,
     .massHeight = 0.64, .frontWeight = 0.54, .bounceHz = 1.45, .grip = 0.9, .braking = 0.82,
     .dragArea = 1.15, .tankLiters = 80, .hitch = true},
    {.id = "journey", .driven = Front, .torque = 270, .peakRpm = 4200, .maxRpm = 6600, .shiftUpRpm = 5500,
     .topSpeed = 185, .gears = {3.7, 2.35, 1.66, 1.23, 1, 0.85},
     .massHeight = 0.58, .frontWeight = 0.58, .bounceHz = 1.45, .grip = 0.95, .braking = 0.87,
     .dragArea = 0.95, .tankLiters = 75},
    {.id = "monsterb", .driven = All, .torque = 780, .peakRpm = 4000, .maxRpm = 6400, .shiftUpRpm = 5500,
     .topSpeed = 180, .gears = {3.3, 2.15, 1.55, 1.2, 1},
     .massHeight = 0.72, .frontWeight = 0.54, .bounceHz = 1.3, .grip = 0.86, .braking = 0.78,
     .dragArea = 1.7, .tankLiters = 120, .hitch = true},
    {.id = "burrito", .driven = Rear, .torque = 270, .peakRpm = 2600, .maxRpm = 4500, .shiftUpRpm = 3800,
     .topSpeed = 145, .gears = {4.23, 2.52, 1.66, 1.22, 1}, .turbo = true,
     .massHeight = 0.7, .frontWeight = 0.5, .bounceHz = 1.45, .grip = 0.85, .braking = 0.76,
     .dragArea = 1.6, .tankLiters = 75},
    {.id = "yankee", .driven = Rear, .torque = 620, .peakRpm = 2000, .maxRpm = 3400, .shiftUpRpm = 2900,
     .topSpeed = 115, .gears = {5.6, 3.45, 2.25, 1.55, 1.18, 0.95}, .turbo = true,
     .massHeight = 0.9, .frontWeight = 0.45, .bounceHz = 1.5, .grip = 0.74, .braking = 0.62,
     .dragArea = 4.6, .tankLiters = 150},
};
// clang-format on

} // namespace

/// The saloon with a sports kit: more torque, closer gears, track tyres, brakes that lock them and a hydraulic
/// handbrake, so that the benches that drive it measure the package at its limits rather than a shopping car's. Its
/// stability program is told the tyres' own grip, which caps the turn it expects, and the car's own near-neutral
/// balance: at 87 km/h 0.42° of lock turns it 2.6°/s and 2.1° turns it 12.4°/s, where the standard gradient would
/// expect half that and read every firm corner as oversteer.
const CarTuning& testCarTuning() {
    static const CarTuning tuning = [] {
        CarTuning car = carTuning("vizoduvo");
        car.torque = 170;
        car.gears = {3.3, 2.2, 1.55, 1.2, 1};
        car.grip = 1.3f;
        car.braking = 1.4f;
        car.handbrake = 3;
        car.stabilityGrip = 1.3f;
        car.stabilityUndersteer = 0.002f;
        return car;
    }();
    return tuning;
}

const CarTuning& carTuning(std::string_view id) {
    const auto found = std::ranges::find(kTunings, id, &CarTuning::id);
    if (found == std::end(kTunings)) throw std::out_of_range("No tuning for the car " + std::string(id));
    return *found;
}

} // namespace content
