#pragma once

#include "engine/Prelude.h"

namespace content {

struct BikeDimensions;

// The loose bodies that stand in for a crashed bike and its rider when the drive source leaves the crash to the bike.

/// A template that tumbles a copy of the bike's model.
Ref<SceneObject> buildBikeDummy(const SceneObject& model, const BikeDimensions& size);

inline constexpr const char* kRiderRagdollPath = "Efeitos/BonecoDaQueda";
void installRiderRagdoll();

} // namespace content
