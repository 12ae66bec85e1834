/*
 * Finds a car's deformation solver and lets a caller hurry its build. The caller has to hold on to
 * the step returned by BuildAllAtOnce, since Restore needs it and nothing here stores it.
 */
#include "game/car/demo/Vekt_DemoWarmUp.h"

#include "game/car/Vekt_CarController.h"
#include "game/car/damage/Vekt_DeformationSolver.h"

namespace Vekt_DemoWarmUp {

Ref<Vekt_DeformationSolver> SolverOf(const Ref<Vekt_CarController>& car) {
    return car ? car->getInChildren<Vekt_DeformationSolver>(Inactive::Include) : nullptr;
}

bool StillBuilding(const Ref<Vekt_DeformationSolver>& solver) {
    return solver && solver->isActiveAndEnabled() && !solver->IslandsBuilt();
}

int BuildAllAtOnce(const Ref<Vekt_DeformationSolver>& solver) {
    if (!solver || !solver->isActiveAndEnabled()) return -1;
    const int step = solver->islandsPerBuildStep;
    // 0 means no split into steps: all islands are built in one.
    solver->islandsPerBuildStep = 0;
    return step;
}

void Restore(const Ref<Vekt_DeformationSolver>& solver, int islandsPerBuildStep) {
    // A step of -1 means nothing was changed, so nothing is put back; a saved 0 is restored.
    if (solver && islandsPerBuildStep >= 0) solver->islandsPerBuildStep = islandsPerBuildStep;
}

} // namespace Vekt_DemoWarmUp
