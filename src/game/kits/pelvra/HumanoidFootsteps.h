#pragma once

#include "engine/Prelude.h"
#include "engine/audio/SoundClip.h"

namespace Pelvra::Player {

class HumanoidCore;

/// A step's sound each time the feet pass each other, chosen by the floor under the character.
class HumanoidFootsteps : public Behaviour {
public:
    static constexpr const char* kVersion = "1.0.0";

    struct AudioClips {
        Asset<SoundClip> defaultAudioClip;
        Asset<SoundClip> dirtAudioClip;
        Asset<SoundClip> woodAudioClip;
        Asset<SoundClip> grassAudioClip;
        Asset<SoundClip> stoneAudioClip;
        Asset<SoundClip> metalAudioClip;
        Asset<SoundClip> snowAudioClip;
        Asset<SoundClip> waterAudioClip;
    };

    Ref<HumanoidCore> humanoidCore;
    AudioClips audioClips;
    Ref<Transform> leftFoot;
    Ref<Transform> rightFoot;
    /// The feet have been far enough apart since the last step.
    bool leftCanStep = false;
    std::string groundType = "Default";
    float distance = 0;
    /// The feet's distance that separates two steps, m.
    float factor = 0.65f;

    void onCreate();
    void onUpdate();

private:
    void PlayStep();
};

} // namespace Pelvra::Player
