/*
 * Turns a car's damage into driving faults: lost engine torque and overheating, wheels that steer
 * off line, leaking tyres, and a fire that can stop the engine. Each physics step takes one zone's
 * health for the engine and the fire, and the wheels' displacement for steering and tyres, and
 * writes the results into fields of the engine and wheels. Those values stay until overwritten, so
 * a feature that is switched off, or the whole component when disabled, writes neutral ones back.
 * Event handlers react to repairs and to lost parts or wheels.
 */
#include "game/car/damage/Vekt_DamageMechanics.h"

#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_Events.h"
#include "game/car/drivetrain/Vekt_Engine.h"
#include "game/car/handling/Vekt_AeroDynamics.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

#include <limits>

// The events are shared by all cars, so each handler first compares the car it is given with its
// own. Every add here needs its remove in onDisable.
void Vekt_DamageMechanics::onEnable() {
    Vekt_Component::onEnable();
    Vekt_Events::OnVektRepaired.add(this, &Vekt_DamageMechanics::OnVehicleRepaired);
    Vekt_Events::OnVektPartDetached.add(this, &Vekt_DamageMechanics::OnPartDetached);
    Vekt_Events::OnVektWheelDetached.add(this, &Vekt_DamageMechanics::OnWheelDetached);
}

void Vekt_DamageMechanics::onDisable() {
    Vekt_Component::onDisable();
    Vekt_Events::OnVektRepaired.remove(this, &Vekt_DamageMechanics::OnVehicleRepaired);
    Vekt_Events::OnVektPartDetached.remove(this, &Vekt_DamageMechanics::OnPartDetached);
    Vekt_Events::OnVektWheelDetached.remove(this, &Vekt_DamageMechanics::OnWheelDetached);
    // Without this the last torque factor, steering bias and wobble would stay on the car with
    // nothing left to update them.
    NeutralizeHooks();
}

void Vekt_DamageMechanics::onPhysicsStep() {
    const Ref<Vekt_CarController> car = CarController();
    if (!car) return;
    const Ref<Vekt_Damage> damage = car->Damage();
    if (!damage) {
        // The flag guards the reset as well as the warning, so both happen once when the damage
        // component goes missing, and later steps just return.
        if (!warnedNoDamage) {
            warnedNoDamage = true;
            Log::warning("Vekt_DamageMechanics on '{}' needs an Vekt_Damage component (with Track Zone Health enabled) "
                         "— idling.",
                         car->name());
            NeutralizeHooks();
        }
        return;
    }
    // Re-arms the warning and the reset in case the component goes missing again.
    warnedNoDamage = false;
    // Warned once, and the step still runs, since steering and tyres do not depend on zone health.
    if (!warnedNoZoneTracking && !damage->trackZoneHealth && (engineDamage || fireDamage)) {
        warnedNoZoneTracking = true;
        Log::warning("Vekt_DamageMechanics on '{}' has engine damage and/or fire enabled, but "
                     "Vekt_Damage.trackZoneHealth is off — those two read zone health and will see a fully healthy "
                     "engine zone. Steering misalignment and staged deflation are unaffected.",
                     car->name());
    }
    if (!warnedNoMaximumDamage && damage->maximumDamage <= 0 && (steeringMisalignment || stagedDeflation)) {
        warnedNoMaximumDamage = true;
        Log::warning("Vekt_DamageMechanics on '{}' has steering misalignment and/or staged deflation enabled, but "
                     "Vekt_Damage.maximumDamage is 0 — both normalize wheel displacement against it, so both stay "
                     "inert. Set a positive maximumDamage (default 0.75) to use them.",
                     car->name());
    }
    // Read once, so that engine and fire judge the same health within a step.
    const float health = damage->GetZoneHealth(engineZone);
    UpdateEngineDamage(health);
    UpdateSteeringMisalignment(*damage);
    UpdateStagedDeflation(*damage);
    UpdateFire(health);
}

void Vekt_DamageMechanics::UpdateEngineDamage(float health) {
    const Ref<Vekt_Engine> engine = CarController()->Engine();
    if (!engine) return;
    if (!engineDamage) {
        engineHeat01 = 0;
        engine->damageTorqueMultiplier = 1;
        return;
    }
    const float step = Time::physicsStep();
    // Heat builds only while the engine runs with its zone below the threshold. In all other
    // cases, a stopped engine included, it cools.
    if (engine->engineRunning && health < overheatHealthThreshold) {
        // Places the revs between minimum and maximum: with 800 and 6800, 3800 gives 0.5. An empty
        // range gives 0 instead of a division by zero.
        const float span = engine->maxEngineRPM - engine->minEngineRPM;
        const float rpm01 = span > 0 ? math::clamp01((engine->engineRPM - engine->minEngineRPM) / span) : 0;
        // At a curve value of 1, heat goes from 0 to 1 in overheatBuildTime seconds: with 20 s and
        // a step of 0.02 s, each step adds 0.001. Negative curve values count as 0, so this branch
        // cannot cool.
        heat += step * std::max(rpmToHeatRateCurve.evaluate(rpm01), 0.0f) / overheatBuildTime;
    } else {
        heat -= step / overheatCoolTime;
    }
    heat = math::clamp01(heat);
    engineHeat01 = heat;
    // Health and heat multiply: a curve value of 0.8 with heat 0.5 and a fade of 0.4 gives 0.8 *
    // (1 - 0.2) = 0.64.
    engine->damageTorqueMultiplier =
        math::clamp01(healthToTorqueCurve.evaluate(health) * (1 - engineHeat01 * overheatTorqueFade));
}

void Vekt_DamageMechanics::UpdateSteeringMisalignment(Vekt_Damage& damage) {
    const std::vector<Ref<Vekt_WheelCollider>>& wheels = CarController()->AllWheelColliders();
    for (size_t i = 0; i < wheels.size(); ++i) {
        if (!wheels[i]) continue;
        // Written for each wheel in every step, zero included, so a wheel back in place or a
        // feature switched off straightens the steering by itself.
        float bias = 0;
        if (steeringMisalignment && damage.maximumDamage > 0) {
            const float offset = damage.GetWheelDamageOffset(int(i));
            // An offset of 0.3 with a maximum of 0.75 enters the curve as 0.4.
            const float share = offsetToToeCurve.evaluate(math::clamp01(offset / damage.maximumDamage));
            const float dx =
                i < damage.damagedWheelData.size() && i < damage.originalWheelData.size()
                    ? damage.damagedWheelData[i].wheelPosition.x - damage.originalWheelData[i].wheelPosition.x
                    : 0;
            // The sideways part of the shift sets direction and strength: dx -0.15 of an offset of
            // 0.3 gives -0.5, half the error to the negative side. A wheel pushed straight back
            // has dx 0 and gets no bias. The comparison keeps a zero offset out of the division.
            const float side = offset > std::numeric_limits<float>::min() ? math::clamp(dx / offset, -1.0f, 1.0f) : 0;
            bias = share * maxToeError * side;
        }
        wheels[i]->damageSteerBias = bias;
    }
}

void Vekt_DamageMechanics::UpdateStagedDeflation(Vekt_Damage& damage) {
    const Ref<Vekt_CarController> car = CarController();
    const std::vector<Ref<Vekt_WheelCollider>>& wheels = car->AllWheelColliders();
    // A change in the number of wheels clears all the marks, since an index may now mean another
    // wheel.
    if (leakTriggered.size() != wheels.size()) leakTriggered.assign(wheels.size(), false);
    const float speed = car->absoluteSpeed();
    for (size_t i = 0; i < wheels.size(); ++i) {
        const Ref<Vekt_WheelCollider>& wheel = wheels[i];
        if (!wheel) continue;
        if (!stagedDeflation) {
            wheel->deflationWobble = 0;
            leakTriggered[i] = false;
            continue;
        }
        wheel->deflationWobble = wobbleAmplitude;
        const float ratio =
            damage.maximumDamage > 0 ? math::clamp01(damage.GetWheelDamageOffset(int(i)) / damage.maximumDamage) : 0;
        // The test for a ratio above 0 keeps a threshold of 0 from setting undamaged wheels
        // leaking.
        if (damage.maximumDamage > 0 && ratio > 0 && ratio >= leakThreshold) {
            // One leak for each crossing of the threshold. A tyre pumped up while its wheel is
            // still displaced stays up until the ratio has dropped below the threshold and reached
            // it again.
            if (!leakTriggered[i]) {
                leakTriggered[i] = true;
                if (!wheel->deflated) wheel->Deflate(slowLeakDuration);
            }
        } else {
            leakTriggered[i] = false;
        }
        if (wheel->deflated) {
            // Drag applies to any flat tyre, whatever flattened it, and grows with speed up to 5:
            // speed 2 gives 0.4, which with a drag setting of 100 and deflationT 0.5 adds 20. At a
            // standstill nothing is added.
            const float drag = math::clamp01(speed / 5);
            if (drag > 0 && deflatedBrakeDrag > 0) wheel->AddBrakeTorque(drag * deflatedBrakeDrag * wheel->deflationT);
        }
    }
}

void Vekt_DamageMechanics::UpdateFire(float health) {
    if (!fireDamage) {
        Extinguish();
        return;
    }
    const float step = Time::physicsStep();
    if (!isOnFire) {
        // Health below 1 is required, so a threshold of 1 cannot set an undamaged car alight.
        if (health < 1 && health <= fireHealthThreshold) {
            fireIgnitionTimer += step;
            if (fireIgnitionTimer >= fireIgnitionDelay) {
                isOnFire = true;
                fireTimer = 0;
                Vekt_Events::Event_OnVektCaughtFire(CarController());
            }
        } else {
            // The delay must pass in one stretch; a single step above the threshold starts it
            // over.
            fireIgnitionTimer = 0;
        }
        return;
    }
    // The higher threshold counts. With ignition at 0.2 and extinguishing at 0.1, a health of 0.15
    // would otherwise put the fire out and light it again in turn.
    if (health > std::max(fireHealthThreshold, fireExtinguishHealthThreshold)) {
        Extinguish();
        return;
    }
    fireTimer += step;
    fireIntensity01 = math::clamp01(fireTimer / fireToEngineDeathTime);
    // Stays false while KillEngine refuses, which makes the next step try again; once true, the
    // engine is not killed twice by the same fire.
    if (!fireDeathApplied && fireTimer >= fireToEngineDeathTime) fireDeathApplied = KillEngine();
}

// Runs in every step while fire damage is off, which is harmless because the restart acts only on
// an engine this fire killed.
void Vekt_DamageMechanics::Extinguish() {
    isOnFire = false;
    fireIntensity01 = 0;
    fireIgnitionTimer = fireTimer = 0;
    RestartEngineIfKilled();
}

bool Vekt_DamageMechanics::KillEngine() {
    const Ref<Vekt_CarController> car = CarController();
    if (!car) return false;
    // An engine that is off is tried again on later steps, so it dies on the first one it runs.
    if (const Ref<Vekt_Engine> engine = car->Engine(); engine && !engine->engineRunning) return false;
    // Remembers that the fire stopped the engine, so putting it out does not start one that was
    // switched off otherwise.
    engineKilledByFire = true;
    car->KillEngine();
    return true;
}

void Vekt_DamageMechanics::RestartEngineIfKilled() {
    fireDeathApplied = false;
    if (!engineKilledByFire) return;
    // Cleared before the start, so repeated calls start the engine only once.
    engineKilledByFire = false;
    if (CarController()) CarController()->StartEngine();
}

void Vekt_DamageMechanics::NeutralizeHooks() {
    isOnFire = false;
    fireIgnitionTimer = fireTimer = fireIntensity01 = engineHeat01 = heat = 0;
    // With the marks gone, a wheel still past the threshold can start a new leak once the
    // component runs again.
    std::fill(leakTriggered.begin(), leakTriggered.end(), false);
    RestartEngineIfKilled();
    const Ref<Vekt_CarController> car = CarController();
    if (!car) return;
    if (car->Engine()) car->Engine()->damageTorqueMultiplier = 1;
    for (const Ref<Vekt_WheelCollider>& wheel : car->AllWheelColliders())
        if (wheel) {
            wheel->damageSteerBias = 0;
            wheel->deflationWobble = 0;
        }
}

// Clears heat and fire at once instead of letting them fade over the next steps. Steering bias and
// leak marks are left to the next physics step, which works them out from the wheel offsets.
void Vekt_DamageMechanics::OnVehicleRepaired(Ref<Vekt_CarController> car) {
    if (car != CarController()) return;
    isOnFire = false;
    fireIgnitionTimer = fireTimer = fireIntensity01 = engineHeat01 = heat = 0;
    if (car && car->Engine()) car->Engine()->damageTorqueMultiplier = 1;
    RestartEngineIfKilled();
}

void Vekt_DamageMechanics::OnPartDetached(Ref<Vekt_CarController> car, Ref<Vekt_DetachablePart>) {
    // The null test is still needed after the comparison, because two null cars compare equal.
    if (car != CarController() || !recomputeInertiaOnDetach || !car || !car->AeroDynamics()) return;
    car->AeroDynamics()->RecomputeInertia();
}

void Vekt_DamageMechanics::OnWheelDetached(Ref<Vekt_CarController> car, Ref<Vekt_WheelCollider>) {
    if (car != CarController() || !recomputeInertiaOnDetach || !car || !car->AeroDynamics()) return;
    car->AeroDynamics()->RecomputeInertia();
}
