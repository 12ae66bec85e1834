#pragma once

#include "engine/Prelude.h"

/// Measurements of a car, in its own space.
namespace KelsaCarIntegration {

/// Neither a trigger, a wheel nor somebody aboard.
bool EhDaLataria(const Collider& colisor);
/// The box around the body's colliders; a middling car's when it has none.
Bounds LimitesDoCorpo(const Transform& carro);
/// Where the road is while the car rests on its springs.
float AlturaDoChao(const Transform& carro);
/// The box around what is drawn of a door.
std::optional<Bounds> LimitesDaFolha(const Transform& carro, const Transform& pivo);

} // namespace KelsaCarIntegration
