/*
 * Checks what damage does to a driving car by writing zone health and wheel records directly,
 * waiting until the effect shows or a time limit runs out, and recording the outcome through
 * Check. One long routine goes from tyre brake to torque loss, bent wheel, engine fire and repair,
 * all on the same car, so each stage starts from what the previous one left. The order therefore
 * matters: the closing repair is judged on the fire, the steering bias and the engine together.
 * Settings changed for the test are stored first and given back afterwards.
 */
#include "game/car/selftest/damage/Vekt_DamageProbe.h"

#include "engine/core/Text.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/damage/Vekt_DamageMechanics.h"
#include "game/car/drivetrain/Vekt_Engine.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

#include <cmath>
#include <limits>

// Clears motion only and leaves the pose alone, so it has to be called again before each step that
// needs the car at rest.
void Vekt_DamageProbe::HoldCar() {
    if (const Ref<RigidBody> body = car ? car->Rigid() : nullptr) {
        body->setVelocity({});
        body->setAngularVelocity({});
    }
}

Routine Vekt_DamageProbe::RunMechanics() {
    const Ref<Vekt_Damage> damage = car ? car->Damage() : nullptr;
    if (!damage) co_return;
    // Inactive children are searched too, so a component that is merely switched off is used
    // instead of adding a second one.
    Ref<Vekt_DamageMechanics> mech = car->getInChildren<Vekt_DamageMechanics>(Inactive::Include);
    if (!mech) {
        mech = car->object()->add<Vekt_DamageMechanics>();
        // Marks the component as the probe's own; the end of the routine destroys it only when
        // this is set.
        addedMechComponent = mech;
        Routine step = WaitFrames(2);
        co_await step;
    }
    const std::vector<Ref<Vekt_WheelCollider>>& wheels = car->AllWheelColliders();
    const Ref<Vekt_WheelCollider> wheel = wheels.empty() ? nullptr : wheels.front();
    const size_t zone = size_t(mech->engineZone);
    // Writes the raw entry, on the scale where 100 is full health, and skips the write if the zone
    // index lies outside the vector. Clearing repaired marks the car as damaged again; the later
    // restore to 100 passes false and leaves that flag as it is.
    const auto setEngineHealth = [&](float raw, bool unrepair) {
        if (zone < damage->zoneHealth.size()) damage->zoneHealth[zone] = raw;
        if (unrepair) damage->repaired = false;
    };
    // Looked up afresh at each use, because frames pass between the uses and the car or its engine
    // may be gone by then.
    const auto engine = [&] { return car ? car->Engine() : nullptr; };
    const auto engineText = [&] {
        const Ref<Vekt_Engine> part = engine();
        return part ? BoolText(part->engineRunning) : std::string("no engine");
    };
    const auto deflated = [&] { return wheel && wheel->deflated; };

    // Deflated-tyre brake at standstill.
    if (wheel) wheel->Inflate();
    HoldCar();
    if (wheel) wheel->Deflate();
    // Given back after the three steps, or with the run if it is closed during them.
    struct Drag {
        Ref<Vekt_DamageMechanics> mech;
        bool staged;
        float drag;
        // Clearing mech makes a second call do nothing. The normal path calls this right after the
        // measurement, and the destructor then finds nothing left to write.
        void GiveBack() {
            if (mech) {
                mech->stagedDeflation = staged;
                mech->deflatedBrakeDrag = drag;
            }
            mech = nullptr;
        }
        ~Drag() { GiveBack(); }
    } dragBefore{mech, mech->stagedDeflation, mech->deflatedBrakeDrag};
    mech->stagedDeflation = true;
    mech->deflatedBrakeDrag = 50;
    // The car is stopped again ahead of each step, so no speed built up in the previous one can
    // bring the drag in. The limit of 25 is half the forced 50: a small remainder passes, the full
    // drag does not.
    for (int i = 0; i < 3; ++i) {
        HoldCar();
        co_await physicsStep();
    }
    {
        const Ref<WheelCollider> collider = wheel ? wheel->WheelCollider() : nullptr;
        const float brake = collider ? collider->brakeTorque() : 0;
        Check("mech-deflation-no-standstill-brake", deflated() && car->absoluteSpeed() < 5 && brake < 25,
              fmt::format("absSpeed={} deflatedWheelBrakeNm={} (forcedDrag=50, gated->~0 at rest)",
                          text::number(car->absoluteSpeed(), "F2"), text::number(brake, "F1")));
    }
    dragBefore.GiveBack();
    if (wheel) wheel->Inflate();
    HoldCar();
    {
        Routine step = WaitFrames(3);
        co_await step;
    }

    // Torque loss of a damaged engine zone.
    setEngineHealth(10, true);
    float elapsed = 0;
    // Ends as soon as the multiplier falls below 0.6, or after about 2 seconds. Without an engine
    // it ends at once and the check below fails.
    while (engine() && engine()->damageTorqueMultiplier >= 0.6f && elapsed < 2) {
        co_await nextFrame();
        elapsed += Time::delta();
    }
    {
        const Ref<Vekt_Engine> part = engine();
        Check("mech-torque-drops", part && part->damageTorqueMultiplier < 0.6f,
              (part ? fmt::format("mult={}", text::number(part->damageTorqueMultiplier, "F2"))
                    : std::string("no engine")) +
                  fmt::format(" afterSeconds={}", text::number(elapsed, "F1")));
    }

    // A wheel knocked sideways by a full maximum damage: toe error, then a slow leak.
    const bool hasWheelRecords = !damage->originalWheelData.empty() && !damage->damagedWheelData.empty();
    // Takes out any bend left by earlier damage, so that the leak seen later can only come from
    // the offset set below. Record 0 is paired with the first wheel collider throughout.
    if (hasWheelRecords) damage->damagedWheelData[0].wheelPosition = damage->originalWheelData[0].wheelPosition;
    if (wheel) wheel->Inflate();
    co_await physicsStep();
    co_await physicsStep();
    if (wheel) wheel->Inflate();
    // Sampled before the bend is applied: a tyre already flat here would make the leak check
    // meaningless, so that check demands false.
    const bool preDeflated = deflated();

    if (hasWheelRecords)
        damage->damagedWheelData[0].wheelPosition =
            damage->originalWheelData[0].wheelPosition + Vec3{damage->maximumDamage, 0, 0};
    const auto bias = [&] { return wheel ? wheel->damageSteerBias : 0.0f; };
    for (elapsed = 0; std::abs(bias()) <= 0.5f && elapsed < 2;) {
        co_await nextFrame();
        elapsed += Time::delta();
    }
    Check("mech-steer-bias", std::abs(bias()) > 0.5f,
          fmt::format("bias={} afterSeconds={}", text::number(bias(), "F2"), text::number(elapsed, "F1")));

    for (elapsed = 0; !deflated() && elapsed < 4;) {
        co_await nextFrame();
        elapsed += Time::delta();
    }
    Check("mech-leak-triggers", !preDeflated && deflated(),
          fmt::format("preDeflated={} afterSeconds={}", BoolText(preDeflated), text::number(elapsed, "F1")));

    // The bent record stays in place on purpose. The tyre is filled again and must still hold air
    // four physics steps later.
    if (wheel) wheel->Inflate();
    for (int i = 0; i < 4; ++i) co_await physicsStep();
    Check("mech-inflate-sticks-while-bent", !deflated(),
          fmt::format("deflated={} offset={} leakThreshold={}", BoolText(deflated()),
                      text::number(damage->GetWheelDamageOffset(0), "F2"), text::number(mech->leakThreshold, "F2")));

    // Fire, on short timers that the run gives back.
    mechUnderTest = mech;
    // Kept in members, not locals, so the values outlive this routine if it is closed during the
    // fire. They are stored before the flag goes up, so a set flag means there is something valid
    // to put back.
    savedFireIgnitionDelay = mech->fireIgnitionDelay;
    savedFireDeathTime = mech->fireToEngineDeathTime;
    mechTimersMutated = true;
    mech->fireIgnitionDelay = 0.5f;
    mech->fireToEngineDeathTime = 1;

    setEngineHealth(0, true);
    for (elapsed = 0; !mech->IsOnFire() && elapsed < 4;) {
        co_await nextFrame();
        elapsed += Time::delta();
    }
    Check("mech-fire-ignites", mech->IsOnFire(), fmt::format("afterSeconds={}", text::number(elapsed, "F1")));

    // The engine should stop about 1 second after ignition, well inside the 4 second limit. A
    // missing engine counts as stopped.
    for (elapsed = 0; engine() && engine()->engineRunning && elapsed < 4;) {
        co_await nextFrame();
        elapsed += Time::delta();
    }
    Check("mech-fire-kills-engine", !engine() || !engine()->engineRunning,
          fmt::format("afterSeconds={}", text::number(elapsed, "F1")));

    setEngineHealth(100, false);
    // Waits for the fire alone; the check then also wants the engine running at that same moment.
    for (elapsed = 0; mech->IsOnFire() && elapsed < 4;) {
        co_await nextFrame();
        elapsed += Time::delta();
    }
    Check("mech-fire-extinguishes-on-health-restore", !mech->IsOnFire() && (!engine() || engine()->engineRunning),
          fmt::format("fire={} engineRunning={} afterSeconds={}", BoolText(mech->IsOnFire()), engineText(),
                      text::number(elapsed, "F1")));

    setEngineHealth(0, true);
    for (elapsed = 0; !mech->IsOnFire() && elapsed < 4;) {
        co_await nextFrame();
        elapsed += Time::delta();
    }
    if (engine()) car->KillEngine();
    // Burns for the death time plus one second, here 1 + 1 = 2, with the engine already off. The
    // restart then meets a fire whose timer has run out, and the engine must be stopped once more.
    for (float burnt = 0; burnt < mech->fireToEngineDeathTime + 1;) {
        co_await nextFrame();
        burnt += Time::delta();
    }
    if (engine()) car->StartEngine();
    for (elapsed = 0; engine() && engine()->engineRunning && elapsed < 3;) {
        co_await nextFrame();
        elapsed += Time::delta();
    }
    Check("mech-fire-rekills-restarted-engine", mech->IsOnFire() && (!engine() || !engine()->engineRunning),
          fmt::format("fire={} engineRunning={} afterSeconds={}", BoolText(mech->IsOnFire()), engineText(),
                      text::number(elapsed, "F1")));

    mechUnderTest = nullptr;
    // The timers go back before the flag is cleared, so the flag stays up as long as the short
    // values are in use.
    mech->fireIgnitionDelay = savedFireIgnitionDelay;
    mech->fireToEngineDeathTime = savedFireDeathTime;
    mechTimersMutated = false;

    damage->repairNow = true;
    {
        Routine step = WaitForRepair(10);
        co_await step;
    }
    {
        const Ref<Vekt_Engine> part = engine();
        // A car without an engine passes this part; otherwise the engine must run and have its
        // full torque multiplier of 1.
        const bool engineWhole = !part || (part->engineRunning && NearlyEqual(part->damageTorqueMultiplier, 1));
        Check("mech-repair-restores", !mech->IsOnFire() && NearlyEqual(bias(), 0) && engineWhole,
              fmt::format("fire={} engineRunning={}", BoolText(mech->IsOnFire()), engineText()));
    }

    if (addedMechComponent) {
        destroy(addedMechComponent.get());
        addedMechComponent = nullptr;
    }
}
