#pragma once

#include "content/bikes/BikeDimensions.h"
#include "engine/scene/SceneObject.h"

namespace content {

/// Builds the node `bikeNode::kModel` and all below it, at the origin of `parent`.
engine::Ref<engine::SceneObject> buildBikeModel(const BikeDimensions& size, const engine::SceneEntity* parent);

/// Defines the template "Veiculos/" + id of every bike.
void installBikes();

} // namespace content
