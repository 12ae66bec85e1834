#pragma once

#include "engine/Prelude.h"
#include "engine/audio/SoundSource.h"

namespace clip_engine {

class FnxEngineSound;

/// An add-on, on a child of a clip engine: a run of pops when the throttle shuts or a gear changes at high revs.
/// It plays through the source on its own object, which it adds when there is none. Disable it to mute it.
class ExhaustCrackle : public Behaviour {
public:
    /// After the engine it listens to.
    static constexpr int kOrder = 1;

    std::vector<Asset<SoundClip>> clips;
    float volume = 0.5f;
    float minDistance = 2;
    /// With none, the engine's.
    Asset<SoundGroup> audioMixer;
    /// No pops below this share of the rpm limit.
    float lowestRpmRatio = 0.5f;
    /// How long a run lasts, in seconds.
    float duration = 0.9f;

    void onCreate();
    void onEnable();
    void onUpdate();

private:
    void pop(float strength);

    Ref<FnxEngineSound> m_engine;
    Ref<SoundSource> m_source;
    bool m_wasPulling = false;
    float m_runSecondsLeft = 0;
    float m_secondsToNextPop = 0;
};

} // namespace clip_engine
