// Vekt_Damage: repair, at once or as the soft body springs back.
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_Events.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/damage/Vekt_DeformationSolver.h"
#include "game/car/damage/Vekt_DetachablePart.h"
#include "game/car/lights/Vekt_Light.h"
#include "game/car/lights/Vekt_Lights.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

// Puts a damaged car back into its rest state. CheckRepair takes up a request left in repairNow:
// wheels, parts and lights go back at once, and so do the meshes unless a solver owns them and
// needs time. In that case BeginSolverRepair sets repairPending, and PollSolverRepair, run from
// onUpdate, watches the islands until it can call FinishRepair. The damageStamp links hits and
// repairs: MarkDamaged raises it, and so a new hit overtakes a repair in progress. RefitWheels
// stands apart and sets back the wheels alone.
void Vekt_Damage::CheckRepair() {
    const Ref<Vekt_CarController> car = CarController();
    if (!repairNow || repaired || !car || !initialized) return;
    repairNow = false;
    // Set in advance and withdrawn below if a vertex or wheel stays off its rest place, or if the
    // solver still has work to do.
    repaired = true;
    const bool pending = BeginSolverRepair();
    const float tolerance2 = minimumVertDistanceForDamagedMesh * minimumVertDistanceForDamagedMesh;

    if (!SolverOwnsMeshes()) {
        for (size_t i = 0; i < meshFilters.size() && i < damagedMeshData.size() && i < originalMeshData.size(); ++i) {
            if (!meshFilters[i] || !meshFilters[i]->mesh()) continue;
            std::vector<Vec3>& dented = damagedMeshData[i].meshVerts;
            const std::vector<Vec3>& rest = originalMeshData[i].meshVerts;
            for (size_t v = 0; v < dented.size() && v < rest.size(); ++v) {
                // The whole difference is added in one go, so what the next test measures is the
                // rounding left over.
                dented[v] = dented[v] + (rest[v] - dented[v]);
                if ((rest[v] - dented[v]).lengthSquared() >= tolerance2) repaired = false;
            }
            WriteMesh(int(i));
        }
    }

    const std::vector<Ref<Vekt_WheelCollider>>& carWheels = car->AllWheelColliders();
    for (size_t i = 0; i < carWheels.size(); ++i) {
        const Ref<Vekt_WheelCollider>& wheel = carWheels[i];
        if (!wheel) continue;
        const Vec3 p = wheel->transform()->localPosition();
        // A wheel with no recorded rest place takes its present position as rest and so stays put.
        const Vec3 rest = i < originalWheelData.size() ? originalWheelData[i].wheelPosition : p;
        const Vec3 q = p + (rest - p);
        if ((rest - q).lengthSquared() >= tolerance2) repaired = false;
        if (i < damagedWheelData.size()) damagedWheelData[i].wheelPosition = q;
        wheel->transform()->setLocalPosition(q);
        wheel->transform()->setLocalRotation(Quat::identity());
        wheel->OnRepair();
        wheel->Inflate();
    }

    for (const Ref<Vekt_DetachablePart>& part : parts)
        if (part) part->OnRepair();
    if (const Ref<Vekt_Lights> lamps = car->Lights())
        for (const Ref<Vekt_Light>& light : lamps->lights)
            if (light) light->OnRepair();

    if (pending) {
        // FinishRepair sets it again later. repairNow is already false, so CheckRepair does not
        // start over on the next frame.
        repaired = false;
    } else if (repaired) {
        lastRepairSeconds = 0;
        // If a solver owns the meshes and nothing is pending, BeginSolverRepair has already
        // snapped them, hence the two routes.
        FinishRepair(SolverOwnsMeshes() ? RepairRoute::InstantSnap : RepairRoute::LegacySameFrame);
    }
}

bool Vekt_Damage::RefitWheels() {
    const Ref<Vekt_CarController> car = CarController();
    if (!car || !initialized) return false;
    if (originalWheelData.empty() || damagedWheelData.empty()) CheckWheelData();
    bool refitted = false;
    const std::vector<Ref<Vekt_WheelCollider>>& carWheels = car->AllWheelColliders();
    for (size_t i = 0; i < carWheels.size(); ++i) {
        const Ref<Vekt_WheelCollider>& wheel = carWheels[i];
        if (!wheel) continue;
        // Read before OnRepair and Inflate, so that the result tells how the wheels were found.
        refitted = refitted || !wheel->IsAttached() || wheel->deflated;
        // A wheel pushed in toes out and leaks again: it goes back where it was built.
        if (i < originalWheelData.size()) {
            const Vec3 rest = originalWheelData[i].wheelPosition;
            // DamageWheel builds on this record and CheckDamage writes it to the wheel, so an old
            // entry would bring the offset back with the next hit.
            if (i < damagedWheelData.size()) damagedWheelData[i].wheelPosition = rest;
            wheel->transform()->setLocalPosition(rest);
            wheel->transform()->setLocalRotation(Quat::identity());
        }
        // The wheel put back on is the one that came off, not one more.
        if (const Ref<SceneObject> loose = wheel->LooseWheel(); loose && !wheel->IsAttached()) destroy(loose);
        wheel->OnRepair();
        wheel->Inflate();
    }
    return refitted;
}

// True means that the repair goes on over later frames. False means there is nothing to wait for:
// no solver owns the meshes, or it has just snapped them.
bool Vekt_Damage::BeginSolverRepair() {
    if (!CarController() || !SolverOwnsMeshes()) return false;
    const Ref<Vekt_DeformationSolver> solver = Solver();
    if (solver->instantRepair) {
        solver->SnapToAuthored();
        return false;
    }
    solver->BeginRepair();
    repairElapsed = 0;
    repairPending = true;
    // A repair begun at stamp 7 holds while the stamp stays 7; a hit makes it 8.
    repairStamp = damageStamp;
    return true;
}

void Vekt_Damage::FinishRepair(RepairRoute route) {
    lastRepairRoute = route;
    repairNow = false;
    repaired = true;
    for (float& health : zoneHealth) health = 100;
    // Sent last, so that listeners find the flags and the zone health already reset.
    Vekt_Events::Event_OnVektRepaired(CarController());
}

void Vekt_Damage::PollSolverRepair() {
    if (!SolverOwnsMeshes()) {
        // The wait ends without FinishRepair: repaired stays as it is and no event goes out.
        repairPending = false;
        return;
    }
    const Ref<Vekt_DeformationSolver> solver = Solver();
    if (damageStamp != repairStamp) {
        solver->RestoreRepairSnapshot();
        repairPending = false;
        lastRepairRoute = RepairRoute::Preempted;
        return;
    }
    repairElapsed += Time::unscaledDelta();
    RepairRoute route;
    if (solver->HasLiveIslands()) {
        // With a timeout of 3 s, islands still live after 2.9 s get another frame; at 3 s they are
        // snapped.
        if (repairElapsed < solver->repairSettleTimeout) return;
        solver->SnapToAuthored();
        route = RepairRoute::BackstopSnap;
    } else if (solver->IsFullySettled()) {
        solver->BakeAndSleepAll();
        route = RepairRoute::SettledClean;
    } else {
        solver->SnapToAuthored();
        route = RepairRoute::SettledShortSnap;
    }
    lastRepairSeconds = repairElapsed;
    repairPending = false;
    FinishRepair(route);
}

void Vekt_Damage::MarkDamaged() {
    repaired = false;
    damageStamp += 1;
    if (!repairPending) return;
    repairPending = false;
    lastRepairRoute = RepairRoute::Preempted;
    if (const Ref<Vekt_DeformationSolver> solver = Solver()) solver->RestoreRepairSnapshot();
}

// Ends the wait without an event and without touching repaired. Unlike MarkDamaged it bakes the
// islands instead of restoring the snapshot.
void Vekt_Damage::AbandonPendingRepair() {
    if (!repairPending) return;
    repairPending = false;
    if (const Ref<Vekt_DeformationSolver> solver = Solver()) solver->BakeAndSleepAll();
}
