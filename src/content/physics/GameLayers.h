#pragma once

#include "engine/scene/Layers.h"

namespace content {

/// The game's layers, for recipes. Game code looks them up by name or has the numbers built in, so neither may change.
namespace GameLayer {

inline constexpr int kDefault = 0;
inline constexpr int kTransparentFx = 1;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kPole = 3;
inline constexpr int kWater = 4;
inline constexpr int kUi = 5;
inline constexpr int kBikeBlocker = 8;
inline constexpr int kBikeSolid = 9;
inline constexpr int kCar = 10;
inline constexpr int kCarWheel = 11;
inline constexpr int kCarPart = 12;
inline constexpr int kProp = 13;
inline constexpr int kObstacle = 14;
inline constexpr int kTrafficCar = 15;
inline constexpr int kTrafficVehicle = 16;
inline constexpr int kPedestrian = 17;
inline constexpr int kTrafficLight = 18;
inline constexpr int kPavement = 19;
/// Tree crowns: only queries that opt in see them, which the cameras do, and nothing collides with them.
inline constexpr int kFoliage = 20;
/// The humanoid kit's floors, which its footsteps read.
inline constexpr int kGround = 21;
inline constexpr int kLit = 24;
inline constexpr int kShowcase = 25;
inline constexpr int kEnemy = 26;
/// The humanoid kit's characters, whom its explosions knock down; solid as the player is.
inline constexpr int kHumanoid = 27;
inline constexpr int kVisualEffect = 28;
inline constexpr int kOverlay = 29;
inline constexpr int kSubCharacter = 30;
inline constexpr int kCharacter = 31;

constexpr engine::LayerMask maskOf(std::initializer_list<int> layers) {
    engine::LayerMask mask = 0;
    for (const int layer : layers) mask |= engine::Layers::bit(layer);
    return mask;
}

/// What is solid to someone on foot.
inline constexpr engine::LayerMask kStopsWalkers =
    ~maskOf({kTransparentFx, kIgnoreRaycast, kWater, kUi, kTrafficLight, kShowcase, kVisualEffect, kOverlay,
             kSubCharacter, kCharacter, kHumanoid});

} // namespace GameLayer

/// Names the layers and says which of them collide.
void installLayers();

} // namespace content
