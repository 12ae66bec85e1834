#pragma once

#include "engine/Prelude.h"

#include "engine/physics/Queries.h"

// What the guard's files share beyond the class itself.
namespace KelsaBikeIntegration::limbo {

/// A point with one decimal, as the log writes it.
std::string Um(Vec3 v);
std::string Dois(Vec3 v);
/// The one buffer of every ray probe of the guard.
std::span<RayHit> Toques();
void ContarSalvamento();
int& VoltasDoMar();

} // namespace KelsaBikeIntegration::limbo
