#pragma once

#include "engine/math/Curve.h"
#include "engine/render/ParticleSettings.h"
#include "game/car/Vekt_Component.h"

namespace engine {
class Camera;
class LensFlare;
class Light;
class ParticleSystem;
class SoundClip;
class SoundSource;
} // namespace engine

class Vekt_Audio;

/// One tail pipe: idle smoke that follows the throttle at low speed, and a flame that pops when the throttle is lifted
/// high in the revs, under nitrous and at the launch control's cut, with a flash, a bang and a kick of the camera.
class Vekt_Exhaust : public Vekt_Component {
public:
    bool flameOnCutOff = false; ///< Pop on a throttle lift.
    bool flameOnLaunchControl = true;
    float backfireMinRPM = 5000, backfireMaxRPM = 5500;
    bool useOverrunGate = false; ///< Pop on the engine's overrun, not in the window above.
    float overrunThreshold = 0.5f;
    float backfireChance = 1; ///< That a lift may pop.
    bool popDuringShifting = true;
    float backfirePitchRandomness = 0.15f;
    Ref<ParticleSystem> flame; ///< May be none.
    float flareBrightness = 1;
    Color flameColor{1, 0, 0, 1};
    Color boostFlameColor{0, 0, 1, 1};
    bool usePixelLight = true;
    float flameLightRange = 3;
    float flameLightIntensityMultiplier = 8;
    float flameLightFlashDuration = 0.2f;
    Curve flameLightCurve{{0, 0}, {0.05f, 1}, {0.2f, 0}};
    float flameLightBaseIntensity = 0.3f;
    float flameLightFlicker = 0.1f;
    float flameLightFlickerFrequency = 15;
    bool playBackfireSound = true;
    std::vector<Asset<SoundClip>> backfireClips; ///< The settings' flame clips when empty.
    float backfireSoundVolume = 0.5f;
    float backfireSoundMinDistance = 1, backfireSoundMaxDistance = 15;
    bool triggerCameraShake = true;
    float backfireShakeIntensity = 0.5f;
    float nosIgnitionShakeIntensity = 0.3f;
    float nosColorTransitionDuration = 0.25f;
    float minEmission = 5, maxEmission = 20;
    float minSize = 1, maxSize = 4;
    float minSpeed = 0.1f, maxSpeed = 1;

    /// A pop is under way; the car's sound part reads it.
    bool popping = false;
    float finalFlareBrightness = 0;

    Ref<ParticleSystem> Smoke() const { return particle; }
    Ref<Light> FlameLight() const { return flameLight; }

    void onStart();
    void onUpdate();

private:
    void Smoke(float throttle);
    void Flame(float throttle);
    void UpdateFlare();
    Routine FindMainCamera();

    Ref<Camera> mainCam;
    Ref<Vekt_Audio> cachedAudio;
    bool backfireArmed = false;
    bool backfireRollPassed = true;
    Ref<ParticleSystem> particle;
    Ref<Light> flameLight;
    Ref<LensFlare> lensFlareComponent;
    float flameTime = 0;
    float currentFlashTime = 0;
    bool wasPopping = false, wasNosActive = false;
    Ref<SoundSource> audioSource;
    float noiseOffset = 0;
    float nosActiveTime = 0;
    Spread<float> flameSpeed; ///< As authored, for the random push of each pop.
};
