#include "content/physics/GameLayers.h"

#include "engine/Prelude.h"
#include "engine/physics/Physics.h"

namespace content {
namespace {

using namespace GameLayer;

constexpr std::pair<int, const char*> kNames[] = {
    {kDefault, "Default"},
    {kTransparentFx, "TransparentFX"},
    {kIgnoreRaycast, "Ignore Raycast"},
    {kPole, "Poste"},
    {kWater, "Water"},
    {kUi, "UI"},
    {kBikeBlocker, "BikeBlocker"},
    {kBikeSolid, "BikeSolid"},
    {kCar, "Vekt_Vehicle"},
    {kCarWheel, "Vekt_WheelCollider"},
    {kCarPart, "Vekt_DetachablePart"},
    {kProp, "Vekt_Prop"},
    {kObstacle, "Vekt_Obstacle"},
    {kTrafficCar, "Qzt_TrafficVehicle"},
    {kTrafficVehicle, "TrafegoVeiculo"},
    {kPedestrian, "TrafegoPedestre"},
    {kTrafficLight, "Qzt_TrafficLight"},
    {kPavement, "Calcada"},
    {kFoliage, "Folhagem"},
    {kGround, "Ground"},
    {kLit, "Iluminado"},
    {kShowcase, "Vitrine"},
    {kEnemy, "Enemy"},
    {kHumanoid, "Humanoid"},
    {kVisualEffect, "VisualEffect"},
    {kOverlay, "Overlay"},
    {kSubCharacter, "SubCharacter"},
    {kCharacter, "Character"},
};

void passThrough(int layer, std::initializer_list<int> others) {
    for (const int other : others) Physics::setLayersCollide(layer, other, false);
}

void collideOnlyWith(int layer, std::initializer_list<int> others) {
    for (int other = 0; other < Layers::kCount; ++other) Physics::setLayersCollide(layer, other, false);
    for (const int other : others) Physics::setLayersCollide(layer, other, true);
}

} // namespace

void installLayers() {
    for (const auto& [layer, name] : kNames) Layers::setName(layer, name);

    // Water and traffic lights are there for rays to find; the rest are only drawn.
    for (const int layer : {kWater, kTrafficLight, kFoliage, kTransparentFx, kUi, kShowcase, kVisualEffect, kOverlay})
        collideOnlyWith(layer, {});
    // Leaves stop a camera's view, but no ground ray, foot, sensor or shot may land on them.
    Physics::setOptInLayers(Layers::bit(kFoliage));
    collideOnlyWith(kBikeBlocker, {kCharacter, kHumanoid});
    passThrough(kIgnoreRaycast, {kCharacter, kSubCharacter, kHumanoid});
    // A wheel that found one of these under it would throw its car into the air.
    passThrough(kCarWheel, {kCarPart, kBikeSolid, kPedestrian, kCharacter, kSubCharacter, kHumanoid});
}

} // namespace content
