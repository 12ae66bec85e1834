#pragma once

#include "content/bikes/BikeStyle.h"

/// The parts that every bike has, each drawn from its dimensions and style.
namespace content {

void addWheels(Bike& bike);
/// A finished wheel of a few triangles, in place, for the far level of detail.
MeshBuilder plainWheel(const BikeWheelSize& wheel, const BikeWheelStyle& style);
/// Frame, swing arm, drive, shock, footrests, pedals and stand.
void addChassis(Bike& bike);
void addEngine(Bike& bike);
/// The pipes from the cylinders, which meet at the returned point under the engine.
Vec3 addHeaders(Bike& bike);
/// Fork, yokes, front brake, handlebar with its controls, and instrument cluster.
void addFrontEnd(Bike& bike);

/// The direction in a wheel's plane at that angle: 0 is up, 90 is forward.
inline Vec3 spokeDirection(float degrees) {
    return {0, engine::math::cosDeg(degrees), engine::math::sinDeg(degrees)};
}

/// Where the front discs and the chain run, from the middle of the bike.
constexpr float kFrontDiscOffset = 0.064f;
inline float frontDiscRadius(const BikeDimensions& size) {
    return size.massKg < 160 ? 0.125f : 0.152f;
}
inline float chainOffset(const BikeDimensions& size) {
    return size.rear.width / 2 + 0.018f;
}
constexpr float kSprocketRadius = 0.1f;

/// An instrument housing with its dark face at `cluster.centre`.
void addCluster(VehiclePart& part, const BikeCluster& cluster);

} // namespace content
