#pragma once

#include "engine/Prelude.h"

class Vekt_CarController;
class Vekt_DeformationSolver;

/// What the spawner's and the chooser's warm-ups share: a car's soft body, made to build at once while it waits.
namespace Vekt_DemoWarmUp {

/// Inactive children included.
Ref<Vekt_DeformationSolver> SolverOf(const Ref<Vekt_CarController>& car);
/// There, switched on, and its islands not yet made.
bool StillBuilding(const Ref<Vekt_DeformationSolver>& solver);
/// Has a switched-on solver build all its islands in its next step; returns the step it had, -1 for none.
int BuildAllAtOnce(const Ref<Vekt_DeformationSolver>& solver);
/// Puts back what BuildAllAtOnce returned.
void Restore(const Ref<Vekt_DeformationSolver>& solver, int islandsPerBuildStep);

} // namespace Vekt_DemoWarmUp
