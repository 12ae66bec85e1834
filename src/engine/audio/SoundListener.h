#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// The player's ears, usually on the camera. The first active and enabled one hears; with none, positional sounds are
/// heard from where the last one was. Effects on its object (see SoundEffects.h) apply to the whole mix.
class SoundListener : public Component {
public:
    /// The one that hears, or null. Many ask every frame, so the answer is kept until a listener comes or goes.
    static Ref<SoundListener> current();

    void onEnable();
    void onDisable();
};

} // namespace engine
