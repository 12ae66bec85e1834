#pragma once

#include "content/sounds/kit/Take.h"
#include "engine/core/Asset.h"

#include <string>

namespace engine {
class SoundClip;
}

namespace content::sounds {

/// Fills `take.out`. It runs on a worker, so it may use nothing but the take. The level is set afterwards.
using Recipe = std::function<void(Take& take)>;

enum class Form {
    Once,
    Loop,
    WideLoop, ///< In stereo: the recipe runs once for each side, with different luck.
};

/// A sound that can be made on demand.
struct Sound {
    Recipe recipe;
    float seconds;
    Form form = Form::Once;
    /// The clip is turned up until it has this mean level, or until its peak nears full scale.
    float rms = 0.25f;
};

/// A clip that is synthesised when it is first played or loaded. The name seeds it, so one recipe under several names
/// gives several takes. With `keptAs`, a name that no other sound has (its resource's path), the start cache may keep
/// its samples.
engine::Asset<engine::SoundClip> makeClip(const std::string& name, const Sound& sound, const std::string& keptAs = {});

} // namespace content::sounds
