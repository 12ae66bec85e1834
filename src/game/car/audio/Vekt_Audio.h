#pragma once

#include "game/car/Vekt_Component.h"

namespace engine {
class SoundClip;
class SoundGroup;
class SoundSource;
} // namespace engine

/// A car's sounds.
class Vekt_Audio : public Vekt_Component {
public:
    /// One layer of the engine, on and off the throttle.
    struct EngineSound {
        Ref<SoundSource> audioSourceOn, audioSourceOff;
    };
    struct EngineStart {
        Ref<SoundSource> audioSource;
    };
    /// One of its clips is played for each event; none while the list is empty.
    struct OneShot {
        std::vector<Asset<SoundClip>> audioClips;
    };

    Asset<SoundGroup> audioMixer;
    std::vector<EngineSound> engineSounds;
    EngineStart engineStart;
    OneShot gearboxSound, limiterSound;

    /// 0..1: how hard the engine brakes the car with the throttle shut, sampled every physics step.
    float EngineOverrun01() const { return engineOverrun01; }
    void SetEngineOverrun01(float overrun) { engineOverrun01 = overrun; }
    int EffectivePriority(int basePriority) const;
    void DeflateWheel();
    void InflateWheel();
    /// From the car, when a contact begins.
    void OnCollision(const Contact& contact);

private:
    float engineOverrun01 = 0;
};
