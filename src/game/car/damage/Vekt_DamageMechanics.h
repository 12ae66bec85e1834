#pragma once

#include "game/car/Vekt_Component.h"
#include "game/car/damage/Vekt_Damage.h"

class Vekt_DetachablePart;
class Vekt_WheelCollider;

/// Turns a car's damage into how it drives: a hurt engine zone loses torque and overheats, and at worst catches fire,
/// which kills the engine; displaced wheels toe out, and pushed far enough they leak and drag when flat. It runs
/// before the engine part in each step, so the engine uses this step's torque factor.
class Vekt_DamageMechanics : public Vekt_Component {
public:
    static constexpr int kOrder = -8;

    bool engineDamage = true;
    Vekt_DamageZone engineZone = Vekt_DamageZone::Front;
    Curve healthToTorqueCurve = Curve::linear(0, 0.4f, 1, 1);
    float overheatHealthThreshold = 0.5f; ///< Heat builds only below this health.
    float overheatBuildTime = 60;         ///< Seconds from cold to full heat at a heat rate of 1.
    Curve rpmToHeatRateCurve{{0, 0.1f}, {0.5f, 1}, {1, 2}};
    float overheatCoolTime = 45;
    float overheatTorqueFade = 0.3f; ///< Torque lost at full heat.
    bool steeringMisalignment = true;
    float maxToeError = 3; ///< Degrees, at full displacement.
    Curve offsetToToeCurve = Curve::linear(0, 0, 1, 1);
    bool stagedDeflation = true;
    float leakThreshold = 0.5f; ///< Share of the damage part's maximum at which a tyre starts to leak.
    float slowLeakDuration = 10;
    float wobbleAmplitude = 1.5f;
    float deflatedBrakeDrag = 50; ///< N·m of a flat tyre from 5 km/h up.
    bool fireDamage = true;
    float fireHealthThreshold = 0.15f;
    float fireIgnitionDelay = 3;
    float fireToEngineDeathTime = 20;
    float fireExtinguishHealthThreshold = 0.35f;
    bool recomputeInertiaOnDetach = false;

    bool IsOnFire() const { return isOnFire; }
    float FireIntensity01() const { return fireIntensity01; }
    float EngineHeat01() const { return engineHeat01; }

    void OnVehicleRepaired(Ref<Vekt_CarController> car);
    void OnPartDetached(Ref<Vekt_CarController> car, Ref<Vekt_DetachablePart> part);
    void OnWheelDetached(Ref<Vekt_CarController> car, Ref<Vekt_WheelCollider> wheel);
    bool KillEngine();
    void RestartEngineIfKilled();
    void NeutralizeHooks();

    void onEnable();
    void onDisable();
    void onPhysicsStep();

private:
    void UpdateEngineDamage(float health);
    void UpdateSteeringMisalignment(Vekt_Damage& damage);
    void UpdateStagedDeflation(Vekt_Damage& damage);
    void UpdateFire(float health);
    void Extinguish();

    bool isOnFire = false;
    float fireIntensity01 = 0;
    float engineHeat01 = 0;
    float fireIgnitionTimer = 0, fireTimer = 0;
    bool fireDeathApplied = false;
    bool engineKilledByFire = false;
    bool warnedNoDamage = false, warnedNoZoneTracking = false, warnedNoMaximumDamage = false;
    std::vector<bool> leakTriggered;
    float heat = 0;
};
