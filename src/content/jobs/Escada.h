#pragma once

#include "engine/Prelude.h"

namespace content {

/// The electrician's aluminium extension ladder: a base section and a narrower fly section in front of it.
namespace ladder {
/// Rungs stand this far apart along the rails, the first one this far above the feet.
inline constexpr float kRungPitch = 0.3f;
/// Rung centres lie this far in front of the base's rail centres (+z), across from the climber, who stands on -z.
inline constexpr float kFlyAhead = 0.085f;
/// Across the base section's rails, outside to outside.
inline constexpr float kWidth = 0.46f;
/// Along the rails, feet to the fly's top, fully extended and slid down.
inline constexpr float kExtendedLength = 6.4f;
inline constexpr float kRetractedLength = 3.78f;
} // namespace ladder

/// Builds the ladder under `parent`, its feet at the origin and rising along +y, the rungs across x, the fly section
/// on the +z side, which faces what it leans on. `extended` false slides the fly down, as it is carried on a roof.
/// One mesh holds the whole ladder, so that whoever measures it finds its full length and width.
Ref<SceneObject> buildExtensionLadder(const std::string& name, const SceneEntity* parent, bool extended = true);

/// Defines "Eletricista/Escada" (extended) and "Eletricista/Escada recolhida" as templates.
void installLadder();

} // namespace content
