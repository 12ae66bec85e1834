#pragma once

#include "engine/Prelude.h"

namespace content {

inline constexpr const char* kHorseTemplate = "Animais/Cavalo";

void installHorse();

/// Stands a horse that can be ridden at `pose`.
Ref<SceneObject> addHorse(const SceneEntity* parent, const Pose& pose);

} // namespace content
