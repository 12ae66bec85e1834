/*
 * Drives a tail pipe's smoke, flame, light, bang and lens flare from the car's throttle, revs,
 * nitrous and launch control. onStart finds the parts and stores the flame's own speed; onUpdate
 * then runs Smoke, Flame and UpdateFlare in that order. Flame decides whether a pop is on and
 * compares this with the frame before, so that the bang and the camera shake come at its start and
 * not in each frame. UpdateFlare comes last because it scales the flare by the light intensity
 * that Flame has just set.
 */
#include "game/car/effects/Vekt_Exhaust.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/audio/Vekt_Audio.h"
#include "game/car/camera/Vekt_Camera.h"
#include "game/car/drivetrain/Vekt_Engine.h"
#include "game/car/lights/Vekt_Light.h"
#include "game/car/settings/Vekt_Settings.h"

namespace {

constexpr float kSmokesBelowKmh = 25;
constexpr float kLifted = 0.25f; ///< Of the throttle.
constexpr float kNitrousOn = 0.75f;
// Seconds of flame that one lift may give. `flameTime` adds up while the pipe pops and returns to
// 0 once the throttle is at 0.25 or more.
constexpr float kLongestLiftPop = 0.5f;
constexpr int kLoopPriority = 160;

} // namespace

void Vekt_Exhaust::onStart() {
    const Ref<Vekt_CarController> car = CarController();
    if (car) cachedAudio = car->getInChildren<Vekt_Audio>(Inactive::Include);
    particle = get<ParticleSystem>();
    if (!particle) {
        Log::error("Vekt_Exhaust on '{}' has no particle system for its smoke, and is disabled.", object()->name());
        return setEnabled(false);
    }
    if (flame) {
        flameSpeed = flame->speed;
        flameLight = flame->getInChildren<Light>();
        if (flameLight) {
            flameLight->range = flameLightRange;
            flameLight->priority = usePixelLight ? LightPriority::High : LightPriority::Low;
        }
    }
    startRoutine(FindMainCamera());
    // Pipes read the flicker noise at different places, so two on one car do not flicker in step.
    noiseOffset = Random::range(0.0f, 1000.0f);
    if (playBackfireSound) {
        audioSource = getOrAdd<SoundSource>();
        audioSource->setPlaysOnEnable(false);
        audioSource->setRolloff(Rolloff::Logarithmic);
        audioSource->setSpatialBlend(1);
        audioSource->setMinDistance(backfireSoundMinDistance);
        audioSource->setMaxDistance(backfireSoundMaxDistance);
        audioSource->setPriority(cachedAudio ? cachedAudio->EffectivePriority(kLoopPriority) : kLoopPriority);
        if (cachedAudio && cachedAudio->audioMixer) audioSource->setGroup(cachedAudio->audioMixer);
        if (backfireClips.empty() && VektSettings()) backfireClips = VektSettings()->exhaustFlameClips;
    }
    lensFlareComponent = getInChildren<LensFlare>();
}

Routine Vekt_Exhaust::FindMainCamera() {
    while (true) {
        // Looked up once a second rather than in each frame, so a change of camera can take about
        // a second to reach the flare.
        mainCam = Camera::main();
        co_await seconds(1);
    }
}

void Vekt_Exhaust::onUpdate() {
    if (!particle) return;
    const Ref<Vekt_CarController> car = CarController();
    // Smoke and Flame use the car and its engine without checking them, so neither may run when
    // this test fails.
    if (!car || !car->Engine()) {
        particle->emitting = false;
        return;
    }
    const float throttle = car->throttleInput_V;
    Smoke(throttle);
    Flame(throttle);
    if (lensFlareComponent) UpdateFlare();
}

void Vekt_Exhaust::Smoke(float throttle) {
    const Ref<Vekt_CarController> car = CarController();
    if (!car->Engine()->engineRunning || car->absoluteSpeed() > kSmokesBelowKmh) {
        particle->emitting = false;
        return;
    }
    particle->emitting = true;
    // With the default limits half throttle gives 20 * 0.5 = 10, while a closed throttle gives the
    // minimum of 5 rather than no smoke.
    particle->rate = math::clamp(maxEmission * throttle, minEmission, maxEmission);
    particle->speed = math::clamp(maxSpeed * throttle, minSpeed, maxSpeed);
    particle->size = math::clamp(maxSize * throttle, minSize, maxSize);
}

void Vekt_Exhaust::Flame(float throttle) {
    if (!flame) return;
    const Ref<Vekt_CarController> car = CarController();
    const Ref<Vekt_Engine> engine = car->Engine();
    if (!engine->engineRunning) {
        particle->emitting = flame->emitting = false;
        if (flameLight) flameLight->intensity = 0;
        // Cleared so that the first pop after a restart counts as new and bangs again.
        wasPopping = wasNosActive = false;
        return;
    }
    if (throttle >= kLifted) flameTime = 0;
    // The throttle must rise above 0.25 before the next lift can roll again; a roll in each frame
    // would soon let even a small chance pass.
    if (throttle > kLifted) backfireArmed = false;
    // One roll of the dice for each lift of the throttle.
    if (throttle <= kLifted && !backfireArmed) {
        backfireArmed = true;
        backfireRollPassed = backfireChance >= 1 || Random::value() <= backfireChance;
    }
    // Without a working sound part there is no overrun to read, so the rev window decides.
    const bool overrunGate = useOverrunGate && cachedAudio && cachedAudio->isActiveAndEnabled();
    const bool gate =
        throttle <= kLifted && (overrunGate ? cachedAudio->EngineOverrun01() >= overrunThreshold
                                            : car->engineRPM >= backfireMinRPM && car->engineRPM <= backfireMaxRPM);
    // Only a lift's pop is held back during a gear change; nitrous and launch control ignore this.
    const bool blocked = !popDuringShifting && car->shiftingNow;
    const bool nitrous = car->nosInput_V >= kNitrousOn;
    const bool liftPop = gate && flameOnCutOff && flameTime <= kLongestLiftPop && backfireRollPassed && !blocked;
    const bool pops = liftPop || nitrous || (flameOnLaunchControl && engine->launchControlActive && engine->cutFuel);

    // Nitrous that starts during another pop sets off a fresh flash and bang.
    if (pops && (!wasPopping || (nitrous && !wasNosActive))) {
        currentFlashTime = 0;
        if (playBackfireSound && audioSource && !backfireClips.empty()) {
            audioSource->setPitch(1 + Random::range(-backfirePitchRandomness, backfirePitchRandomness));
            audioSource->playOnce(backfireClips[size_t(Random::rangeInt(0, int(backfireClips.size())))],
                                  backfireSoundVolume);
        }
        const Ref<Vekt_SceneManager> manager = Vekt_SceneManager::Existing();
        if (triggerCameraShake && manager && manager->activePlayerVehicle == car && manager->activePlayerCamera)
            manager->activePlayerCamera->TriggerCollisionShake(nitrous ? nosIgnitionShakeIntensity
                                                                       : backfireShakeIntensity);
        const float push = Random::range(0.85f, 1.25f);
        // Scaled from the stored speed rather than the current one, so the random pushes do not
        // build up from pop to pop.
        flame->speed = {flameSpeed.from * push, flameSpeed.to * push};
    }
    wasPopping = pops;
    wasNosActive = nitrous;
    nosActiveTime = nitrous ? nosActiveTime + Time::delta() : 0;

    if (!pops) {
        popping = false;
        flame->emitting = false;
        nosActiveTime = 0;
        flame->speed = flameSpeed;
        if (flameLight) flameLight->intensity = 0;
        return;
    }
    popping = true;
    flameTime += Time::delta();
    flame->emitting = true;
    currentFlashTime += Time::delta();
    // The curve is read by the share of the flash that has passed, so 0.05 of 0.2 seconds reads it
    // at 0.25. After the flash, noise between 0 and 1 gives 0.2 to 0.4 with the defaults, which
    // the multiplier of 8 turns into 1.6 to 3.2.
    const float level =
        currentFlashTime <= flameLightFlashDuration
            ? flameLightCurve.evaluate(currentFlashTime / flameLightFlashDuration)
            : flameLightBaseIntensity +
                  (2 * math::perlin(Time::now() * flameLightFlickerFrequency, noiseOffset) - 1) * flameLightFlicker;
    // Nitrous held for 0.125 of the default 0.25 seconds is halfway between the two colours; a
    // duration of 0 gives the full boost colour at once.
    const float boost = nosColorTransitionDuration > 0 ? math::clamp01(nosActiveTime / nosColorTransitionDuration) : 1;
    const Color colour = nitrous ? lerp(flameColor, boostFlameColor, boost) : flameColor;
    flame->color = colour;
    if (flameLight) {
        flameLight->color = colour;
        flameLight->intensity = level * flameLightIntensityMultiplier;
    }
}

void Vekt_Exhaust::UpdateFlare() {
    if (!mainCam || !flameLight) {
        finalFlareBrightness = 0;
        lensFlareComponent->intensity = 0;
        return;
    }
    const float factor = Vekt_Light::FlareFactor(*transform(), *mainCam, flareBrightness);
    finalFlareBrightness = factor;
    lensFlareComponent->intensity = factor * flameLight->intensity;
}
