/*
 * Runs the whole damage self-test as one routine and holds the movement and waiting helpers that
 * the sections share. The budget checks need no car and come first; then the car is taken over,
 * placed on a lane and driven into a wall. Save, repair and load are tested on the resulting
 * damage, followed by the mechanics and solver sections and a last repair. Every change to the car
 * or scene is noted in members, and a guard object calls RestoreAll and WriteReport however the
 * run ends.
 */
#include "game/car/selftest/damage/Vekt_DamageProbe.h"

#include "engine/core/Text.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/damage/Vekt_DeformationSolver.h"
#include "game/car/damage/Vekt_DetachablePart.h"
#include "game/car/demo/Vekt_DemoProps.h"
#include "game/car/input/Vekt_Input.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

#include <cmath>
#include <limits>

namespace {

std::string Number(float value) {
    return text::number(value);
}

using Vekt_DamageProbeExtensions::WithY;

} // namespace

// Refuses a second run while one is going. The flag is raised by the routine itself, not here.
void Vekt_DamageProbe::RunAll() {
    if (m_Running) return;
    startRoutine(RunAllRoutine());
}

// Sets the car down at a point, facing world forward, with its old motion cleared so that it does
// not carry on from the previous stage. Does nothing without a car or body.
void Vekt_DamageProbe::PlaceCar(Vec3 position) {
    const Ref<RigidBody> body = car ? car->Rigid() : nullptr;
    if (!body) return;
    body->setPosition(position);
    body->setRotation(Quat::look(Vec3::forward(), Vec3::up()));
    body->setVelocity({});
    body->setAngularVelocity({});
    Physics::sync();
}

Routine Vekt_DamageProbe::RunAllRoutine() {
    m_Running = true;
    // Idle again however the run ends, also when it is closed before its setup, so that a later RunAll is not refused.
    struct Idle {
        bool& running;
        ~Idle() { running = false; }
    } idle{m_Running};
    results.clear();
    // The event checks only ask for more than zero, so counts left from an earlier run would let
    // them pass wrongly.
    zoneEvents = damagedEvents = repairedEvents = 0;
    crashEnvironmentSupported = true;
    crashConnected = false;
    crashMaxScaledImpulse = 0;

    // Placed ahead of the car lookup, so these results reach the report even when no vehicle is
    // found.
    RunBudgetArithmetic();
    {
        Routine registry = RunBudgetRegistry();
        co_await registry;
        Routine buildRate = RunBudgetBuildRate();
        co_await buildRate;
    }

    const Ref<Vekt_SceneManager> manager = Vekt_SceneManager::Existing();
    car = manager ? manager->activePlayerVehicle : nullptr;
    const Ref<Vekt_Damage> damage = car ? car->Damage() : nullptr;
    if (!damage) {
        // Nothing has been changed yet, so nothing is given back.
        Check("setup", false, "No player vehicle with Vekt_Damage in scene."); // not translated: the report's own text
        // Called directly because the guard that normally writes the report does not exist yet.
        WriteReport();
        co_return;
    }

    // Left by a finished run, by a failure inside it or with its routine closed from outside: the car and the scene
    // are given back and the report is written either way.
    struct Leave {
        // Declared after the Idle guard and therefore destroyed before it: the car is given back
        // and the report written while m_Running still refuses a new run.
        Vekt_DamageProbe* probe;
        ~Leave() {
            probe->RestoreAll();
            probe->WriteReport();
        }
    } leave{this};

    // Each takeover below follows one pattern: keep the old value, change it, raise a flag. There
    // is no co_await in between, so the run cannot be closed with a change made but not flagged.
    if (const Ref<Vekt_Input> input = car->Inputs()) {
        originalApplyBrakeOnDisable = input->applyBrakeOnDisable;
        originalApplyHandBrakeOnDisable = input->applyHandBrakeOnDisable;
        input->applyBrakeOnDisable = false;
        input->applyHandBrakeOnDisable = false;
        inputsFlagsCaptured = true;
    }
    originalCanControl = car->canControl;
    car->canControl = false;
    canControlDisabled = true;
    // Saves, loads and the final delete go under the probe's own name: the car's stored record is never touched.
    savedSaveName = damage->saveName;
    damage->saveName = ProbeSaveName;
    saveNameMutated = true;

    const std::vector<Ref<Vekt_RepairStation>> stations = Find::all<Vekt_RepairStation>(Inactive::Include);
    if (!stations.empty()) {
        repairStation = stations.front()->object();
        repairStation->setActive(false);
        repairStationDisabledByUs = true;
    }
    const std::vector<Ref<Vekt_Teleporter>> teleporters = Find::all<Vekt_Teleporter>(Inactive::Include);
    if (!teleporters.empty()) {
        teleporter = teleporters.front()->object();
        teleporter->setActive(false);
        teleporterDisabledByUs = true;
    }

    Vec3 lane;
    // The second side is tried only if the first has no usable ground. If both fail, the car still
    // gets a place to stand, but the crash and the checks that need it are skipped.
    crashEnvironmentSupported = TryPlaceLane(LaneXOffset, lane) || TryPlaceLane(-LaneXOffset, lane);
    if (!crashEnvironmentSupported) lane = car->transform()->position() + Vec3{LaneXOffset, 0, 0};
    launchLanePos = lane;
    PlaceCar(launchLanePos);

    wall = SceneObject::create("Vekt_DamageProbe_Wall");
    const Ref<MeshRenderer> drawn = wall->add<MeshRenderer>();
    drawn->setMesh(primitives::cube());
    drawn->setMaterial(Material::lit(wall->name(), Color(0.55f, 0.52f, 0.48f)));
    wall->add<BoxCollider>();
    wall->transform()->setLocalScale({6, 4, 1});
    // Positioned from the start of the lane, so the wall always stands where Launch will drive.
    wall->transform()->setPosition(WallAnchor(launchLanePos));
    Physics::sync();

    {
        Routine step = SettleAtRest(3);
        co_await step;
    }

    // Subscribed only once the car has settled, so bumps from setting it down are not counted as
    // crash events. The impulse maximum is cleared again for the same reason.
    SubscribeListeners();
    const float frontBefore = damage->GetZoneHealth(Vekt_DamageZone::Front);
    crashMaxScaledImpulse = 0;
    if (crashEnvironmentSupported) {
        Routine step = Launch(14);
        co_await step;
    }

    const std::string skipList =
        " — skipped, not failed: front-zone-drops, rear-zone-intact, deformed-latched, zone-event-fired, "
        "damaged-event-fired, overall-ratio-positive, part-strength-drops (when parts exist), repaired-event-fired, "
        "load-restores-deform";
    if (crashEnvironmentSupported) {
        // An impact below 0.5 is too weak to be processed as damage. A maximum of 0.3, say,
        // records the section as skipped instead of failing nine checks, and crashConnected also
        // guards the later checks that need a dent.
        crashConnected = crashMaxScaledImpulse >= 0.5f;
        if (crashConnected) {
            const float front = damage->GetZoneHealth(Vekt_DamageZone::Front);
            const float rear = damage->GetZoneHealth(Vekt_DamageZone::Rear);
            const float overall = damage->GetOverallDamageRatio();
            Check("front-zone-drops", front < frontBefore, "front=" + Number(front));
            // GetZoneHealth is judged against 1 for an undamaged zone, unlike the raw zoneHealth
            // entries that RunMechanics writes on a scale up to 100.
            Check("rear-zone-intact", NearlyEqual(rear, 1), "rear=" + Number(rear));
            Check("deformed-latched", damage->deformed && !damage->repaired, "deformed=" + BoolText(damage->deformed));
            Check("zone-event-fired", zoneEvents > 0, "zoneEvents=" + std::to_string(zoneEvents));
            Check("damaged-event-fired", damagedEvents > 0, "damagedEvents=" + std::to_string(damagedEvents));
            Check("overall-ratio-positive", overall > 0, "overall=" + Number(overall));
        } else {
            Check("crash-section-skipped", true,
                  fmt::format("the wall crash never delivered a qualifying impulse (max scaled impulse {} vs the "
                              "0.5 processing floor)",
                              text::number(crashMaxScaledImpulse, "F3")) +
                      skipList);
        }
    } else {
        crashConnected = false;
        Check("crash-section-skipped", true,
              fmt::format("no usable crash lane (no consistent ground for a {} m runway at +/-{} m of the vehicle)",
                          WallDistance, LaneXOffset) +
                  skipList);
    }

    const std::vector<Ref<Vekt_DetachablePart>> parts = car->getAllInChildren<Vekt_DetachablePart>(Inactive::Include);
    // One weakened part is enough, since a frontal hit need not reach them all.
    if (!parts.empty() && crashConnected) {
        bool dropped = false;
        for (const Ref<Vekt_DetachablePart>& part : parts)
            if (part && part->strength < 100) dropped = true;
        Check("part-strength-drops", dropped, "parts=" + std::to_string(parts.size()));
    }

    // Taken before the save and the repair. The repair must bring the zone to 1 in between, so
    // that only Load can bring the old figure back: with 0.62 kept, 0.625 passes and 0.64 fails.
    // Without a crash the same comparison still runs on whatever health the car had.
    const float frontKept = damage->GetZoneHealth(Vekt_DamageZone::Front);
    damage->Save();
    damage->repairNow = true;
    {
        Routine step = WaitForRepair(5);
        co_await step;
    }
    {
        const float front = damage->GetZoneHealth(Vekt_DamageZone::Front);
        Check("repair-restores", damage->repaired && NearlyEqual(front, 1),
              "repaired=" + BoolText(damage->repaired) + " front=" + Number(front));
        if (crashConnected)
            Check("repaired-event-fired", repairedEvents > 0, "repairedEvents=" + std::to_string(repairedEvents));
    }
    damage->Load();
    {
        Routine step = WaitFrames(5);
        co_await step;
    }
    {
        const float front = damage->GetZoneHealth(Vekt_DamageZone::Front);
        Check("load-restores-zones", std::abs(front - frontKept) < 0.01f,
              "front=" + Number(front) + " saved=" + Number(frontKept));
        if (crashConnected) Check("load-restores-deform", damage->deformed, "deformed=" + BoolText(damage->deformed));
    }

    const std::vector<Ref<Vekt_WheelCollider>>& wheels = car->AllWheelColliders();
    Ref<Vekt_WheelCollider> wheel = wheels.empty() ? nullptr : wheels.front();
    if (wheel) {
        // The order is the test: the flat tyre is saved, then filled, so the live state differs
        // from the record and a flat tyre afterwards must come from Load.
        wheel->Deflate();
        damage->Save();
        wheel->Inflate();
        damage->Load();
    }
    {
        Routine step = WaitFrames(3);
        co_await step;
    }
    Check("deflation-persists", wheel && wheel->deflated, "deflated=" + BoolText(wheel && wheel->deflated));

    {
        Routine mechanics = RunMechanics();
        co_await mechanics;
    }
    {
        Routine solver = XpbdSolverSection();
        co_await solver;
    }

    // Undoes the damage left by the sections above before the guard gives the car back.
    damage->repairNow = true;
    {
        Routine step = WaitForRepair(5);
        co_await step;
    }
    // Has to run while saveName is still the probe's own, which is the case until the guard
    // restores the car.
    damage->Delete();
    wheel = nullptr;
}

// Turns the car towards the wall and drives it there by setting its velocity, then waits ten
// frames for the effects of the hit. Returns no result; callers read the damage or the recorded
// impulse.
Routine Vekt_DamageProbe::Launch(float speed) {
    const Ref<RigidBody> body = car ? car->Rigid() : nullptr;
    if (body && wall) {
        Vec3 direction = WithY(wall->transform()->position() - body->position(), 0);
        // Normalising a vector of almost no length would divide by nearly zero, so that case
        // becomes the zero vector and is handled below.
        direction = direction.length() < 1e-5f ? Vec3{} : direction.normalized();
        if (direction != Vec3{}) {
            body->setRotation(Quat::look(direction, Vec3::up()));
            Physics::sync();
        }
        // With the wall straight above or below there is nowhere to drive: the car stays where it is.
        const Vec3 launch = direction == Vec3{} ? Vec3{} : body->rotation() * Vec3::forward();
        body->setVelocity(launch * speed);
        body->setAngularVelocity({});
        for (float elapsed = 0; elapsed < 4;) {
            // A speed of 2 or less means the car has been stopped, normally by the wall. It also
            // ends the loop at once when there was no direction to launch in.
            if (!car || !body || !wall || body->velocity().length() <= 2) break;
            const Vec3 apart = WithY(wall->transform()->position() - body->position(), 0);
            // The speed is renewed only while the centres are more than 4 m apart on the ground
            // plane, which makes up for losses on the way. Closer in the car coasts, so the impact
            // is not overwritten by a fresh push. At 14 m/s the 4 second limit allows about 56 m
            // of run-up.
            if (apart.length() > 4) body->setVelocity(launch * speed);
            elapsed += Time::delta();
            co_await nextFrame();
        }
    }
    {
        Routine step = WaitFrames(10);
        co_await step;
    }
}

Routine Vekt_DamageProbe::ParkAtLaneStart() {
    PlaceCar(launchLanePos);
    {
        Routine step = WaitFrames(3);
        co_await step;
    }
    {
        Routine step = SettleAtRest(3);
        co_await step;
    }
}

// Gives repeated crashes the same starting point: the car is parked and at rest before it is
// launched again.
Routine Vekt_DamageProbe::Relaunch(float speed) {
    {
        Routine step = ParkAtLaneStart();
        co_await step;
    }
    {
        Routine step = Launch(speed);
        co_await step;
    }
}

// Waits for ten quiet frames in a row, each with at least one wheel on the ground and a speed
// below 0.2. A single faster frame after nine quiet ones starts the count from zero. It gives up
// after bound seconds without telling the caller, and uses unscaled time so that slow motion does
// not stretch the limit.
Routine Vekt_DamageProbe::SettleAtRest(float bound) {
    int quiet = 0;
    for (float elapsed = 0; elapsed < bound && quiet < 10;) {
        elapsed += Time::unscaledDelta();
        bool grounded = false;
        if (car)
            for (const Ref<Vekt_WheelCollider>& wheel : car->AllWheelColliders())
                if (wheel && wheel->isGrounded) grounded = true;
        const Ref<RigidBody> body = car ? car->Rigid() : nullptr;
        if (grounded && body && body->velocity().length() < 0.2f)
            ++quiet;
        else
            quiet = 0;
        co_await nextFrame();
    }
}

// Keeps the car from moving until the given amount of physics time has passed; its position is not
// changed. The 40 second limit counts unscaled time, so the loop still ends if the physics clock
// stands still.
Routine Vekt_DamageProbe::HoldOffScreen(float fixedSeconds) {
    const float start = Time::physicsNow();
    for (float elapsed = 0; Time::physicsNow() - start < fixedSeconds && elapsed < 40;) {
        if (const Ref<RigidBody> body = car ? car->Rigid() : nullptr) {
            body->setVelocity({});
            body->setAngularVelocity({});
        }
        elapsed += Time::unscaledDelta();
        co_await nextFrame();
    }
}

// Waits at least minFrames first, which gives the repairNow request time to be picked up; testing
// repairPending straight away could find it still false and return too early. After that it waits
// up to the solver's settle timeout plus one second, so a timeout of 3 gives 4, or one second
// without a solver. Running out of time is not reported, so callers check the result themselves.
Routine Vekt_DamageProbe::WaitForRepair(int minFrames) {
    {
        Routine step = WaitFrames(minFrames);
        co_await step;
    }
    const Ref<Vekt_Damage> damage = car ? car->Damage() : nullptr;
    if (!damage) co_return;
    const Ref<Vekt_DeformationSolver> solver = car->DeformationSolver();
    const float bound = solver ? solver->repairSettleTimeout + 1 : 1;
    // damage is tested again on each pass because the component can be destroyed during a wait.
    for (float elapsed = 0; elapsed < bound && damage && damage->repairPending;) {
        elapsed += Time::unscaledDelta();
        co_await nextFrame();
    }
}

Routine Vekt_DamageProbe::WaitFrames(int frames) {
    for (int i = 0; i < frames; ++i) co_await nextFrame();
}

// Without a car nothing is requested and only the three frames are waited.
Routine Vekt_DamageProbe::Repair() {
    if (const Ref<Vekt_Damage> damage = car ? car->Damage() : nullptr) damage->repairNow = true;
    Routine step = WaitForRepair(3);
    co_await step;
}

// Writes the seconds spent to waited, which must not be null and must stay valid until the routine
// ends. A value of 30 or more means the wait gave up, unless the islands were finished in that
// last frame; a null solver leaves it at 0.
Routine Vekt_DamageProbe::WaitForIslands(Ref<Vekt_DeformationSolver> solver, float* waited) {
    for (*waited = 0; solver && !solver->IslandsBuilt() && *waited < 30;) {
        co_await nextFrame();
        *waited += Time::unscaledDelta();
    }
}
