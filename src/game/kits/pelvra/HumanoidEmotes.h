#pragma once

#include "engine/Prelude.h"

namespace Pelvra::Player {

class HumanoidCore;

/// Short gestures played over the body on the animator's second layer, faded in and out.
class HumanoidEmotes : public Behaviour {
public:
    struct EmoteAnimation {
        /// Its place in the list, rewritten.
        int id = 0;
        /// The animator state played.
        std::string name;
        /// Seconds it lasts.
        float animLength = 0;
    };

    Ref<HumanoidCore> humanoidCore;
    std::vector<EmoteAnimation> animationList;
    bool isEmoting = false;
    /// Game time at which the emote ends.
    float emoteLastPlayed = 0;
    float blendLayer = 0;
    float currentBlend = 0;

    void PlayEmote(int id);
    bool CanPlayEmote() const;

    void onCreate();
    void onEnable() { Renumber(); }
    void onDisable() { Renumber(); }
    void onUpdate();

private:
    void Renumber();
};

} // namespace Pelvra::Player
