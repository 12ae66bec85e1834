#pragma once

namespace content {

/// The small AI car of the car kit, parked nowhere: a scene clones it and gives it a route.
inline constexpr const char* kDravoCar = "Kits/Dravo/Carro";

void defineDravoCar();

} // namespace content
