#pragma once

#include "engine/audio/mixing/EffectChain.h"
#include "engine/scene/ComponentsMark.h"

namespace engine {

class HighPassEffect;
class LowPassEffect;
class ReverbEffect;
class SoundGroup;

/// The effects an object holds, enabled or not, looked for again only once its components have changed: every
/// sounding source asks each frame, and most hold none.
struct KeptEffects {
    ComponentsMark mark;
    HighPassEffect* highPass = nullptr;
    LowPassEffect* lowPass = nullptr;
    ReverbEffect* reverb = nullptr;
};

/// The enabled effects on an object, and the tone of a group, which may be null.
EffectPlan planEffects(const SceneEntity& object, const SoundGroup* group, KeptEffects& kept);

} // namespace engine
