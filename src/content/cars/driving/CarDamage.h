#pragma once

#include "content/cars/CarDimensions.h"
#include "engine/scene/SceneObject.h"

namespace content {

/// Gives a rigged car its damage part: the body and its panels dent, the bonnet, boot and bumpers hang on joints of
/// their own and come off, and wheels can be torn away. `fullyFitted` also switches on what the town's cars leave
/// off, the soft body and the damage mechanics.
void fitCarDamage(const CarDimensions& size, engine::SceneObject& root, engine::SceneObject& model,
                  bool fullyFitted = false);

/// The panel that shows the player's car's damage after a hit: the zones, flat tyres, the engine's heat and fire.
void addCarDamagePanel(const engine::SceneEntity* parent);

/// The resource of a car with every damage feature on, for tests and tools.
inline constexpr const char* kFullyFittedTestCar = "Veiculos/Testes/CarroCompleto";

} // namespace content
