/*
 * Holds the state handling that the traffic car inherits: the full reset on waking and sleeping,
 * the speed limit of each gear, and the removal of engine sounds. The work goes through
 * `carController`; the reset and the sound removal do nothing without it, but the gear functions
 * need it set.
 */
#include "game/vehicles/traffic/Qzt_Core.h"

#include "engine/audio/SoundSource.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicles/traffic/Qzt_CarController.h"
#include "game/vehicles/traffic/Qzt_SceneManager.h"

Ref<Qzt_SceneManager> Qzt_Core::QztSceneManager() {
    if (!sceneManager) sceneManager = Qzt_SceneManager::Instance();
    return sceneManager;
}

void Qzt_Core::ResetVehicle() {
    if (!carController) return;
    Qzt_CarController& car = *carController;
    // Ended before the fields are cleared, so that no running shift or back-up can write to them
    // afterwards.
    car.EndManoeuvres();

    car.currentGear = 0;
    car.lastTimeShifted = car.tractionWheelRPM2EngineRPM = car.wheelRPM2Speed = car.targetWheelSpeedForCurrentGear = 0;
    // A running engine restarts at its lowest rpm, 800 by default, and one that is off at 0.
    car.currentEngineRPM = car.wantedEngineRPMRaw = car.engineRunning ? car.minEngineRPM : 0;
    car.desiredSpeed = car.currentSpeed = 0;
    car.waitingAtWaypoint = car.stoppedTime = car.overtakingTimer = car.waitForHorn = car.indicatorTimer = 0;
    car.m_disableAfterCrash = car.m_checkUpsideDown = 0;
    car.throttleInput = car.brakeInput = car.steerInput = car.clutchInput = car.fuelInput = car.idleInput = 0;
    car.throttleInputRaw = car.brakeInputRaw = car.steerInputRaw = car.clutchInputRaw = 0;
    car.interconnecting = car.willTurnLeft = car.willTurnRight = false;
    car.crashed = car.stoppedForReason = car.passingObstacle = car.stopNow = false;
    car.raycastHitDistance = 0;
    car.raycastedVehicle = nullptr;
    car.hit.clear();

    if (const Ref<RigidBody> body = car.Rigid()) {
        body->setVelocity({});
        body->setAngularVelocity({});
    }
    for (const Qzt_CarController::Wheel& wheel : car.wheels) {
        if (!wheel.wheelCollider) continue;
        wheel.wheelCollider->setMotorTorque(0);
        wheel.wheelCollider->setSteerAngle(0);
        wheel.wheelCollider->setBrakeTorque(0);
    }
    for (const Ref<SoundSource>& source : {car.engineSoundOnSource, car.engineSoundOffSource}) {
        if (!source) continue;
        source->setVolume(0);
        source->setPitch(0);
    }
}

// The limits are kept and worked out again only when the number of gears, the top speed or the
// threshold changes; the ratios themselves play no part. With 160 km/h, six gears and a threshold
// of 0.8, they run from about 21.3 and 42.7 up to 128. The reference is to the kept list, which a
// later call may rewrite.
const std::vector<float>& Qzt_Core::FindTargetSpeed() {
    const Qzt_CarController& car = *carController;
    const size_t gears = car.gearRatios.size();
    if (m_VelocidadesDasMarchas.size() != gears || m_VelocidadeMaximaUsada != car.maximumSpeed ||
        m_LimiarUsado != car.gearShiftThreshold) {
        m_VelocidadeMaximaUsada = car.maximumSpeed;
        m_LimiarUsado = car.gearShiftThreshold;
        m_VelocidadesDasMarchas.resize(gears);
        for (size_t gear = 0; gear < gears; ++gear)
            m_VelocidadesDasMarchas[gear] = car.maximumSpeed / float(gears) * float(gear + 1) * car.gearShiftThreshold;
    }
    return m_VelocidadesDasMarchas;
}

int Qzt_Core::FindEligibleGear() {
    // The limits rise with the gear, so the first one above the speed belongs to the lowest
    // suitable gear: at 30 km/h, 21.3 is too low and 42.7 gives gear 1.
    const std::vector<float>& speeds = FindTargetSpeed();
    for (size_t gear = 0; gear < speeds.size(); ++gear)
        if (speeds[gear] > carController->currentSpeed) return int(gear);
    return 0;
}

void Qzt_Core::DestroyAllAudioSources() {
    if (!carController) return;
    // The object that carries each source goes with it; the horn is left alone.
    for (const Ref<SoundSource>& source : {carController->engineSoundOnSource, carController->engineSoundOffSource})
        if (source) destroy(source->object());
}
