#pragma once

#include "engine/audio/mixing/EffectChain.h"

namespace engine {

class SceneEntity;
class SoundGroup;

/// The enabled effects on an object, and the tone of a group, which may be null.
EffectPlan planEffects(const SceneEntity& object, const SoundGroup* group);

} // namespace engine
