#pragma once

#include "content/town/model/Patch.h"
#include "content/town/plan/Roadside.h"

namespace content::town {

/// The name of the obstacles that traffic must not brake for.
inline constexpr const char* kPoleName = "Poste";

/// Draws the lamp posts, wires, traffic lights and props that stand in the patch.
void modelRoadside(const Roadside& roadside, Patch& patch);

/// Where a traffic light's lens is in the frame of its foot: 0 is red, 1 yellow, 2 green.
Vec3 signalLensAt(const TrafficLight& light, int lens);
inline constexpr float kSignalLensRadius = 0.15f;

/// A bus shelter facing the road at +z, its kerb `kBusStopKerb` in front: roof, back panel, bench, a lit advert and
/// the stop's sign, and the kerb painted along its bay.
void modelBusStop(const Sketch& sketch, Rng& rng);

/// A park bench that faces +z.
void modelBench(const Sketch& sketch);

} // namespace content::town
