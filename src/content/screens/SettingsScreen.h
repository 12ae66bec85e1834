#pragma once

#include "engine/Prelude.h"

namespace content {

/// Builds the settings screen, closed, and returns its root.
Ref<SceneObject> addSettingsScreen(const SceneEntity* parent);

} // namespace content
