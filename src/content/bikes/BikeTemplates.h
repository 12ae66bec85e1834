#pragma once

#include "content/bikes/BikeDimensions.h"
#include "engine/scene/SceneObject.h"

namespace content {

/// Builds the node `bikeNode::kModel` and all below it, at the origin of `parent`.
engine::Ref<engine::SceneObject> buildBikeModel(const BikeDimensions& size, const engine::SceneEntity* parent);

std::string bikeTemplatePath(std::string_view id);

/// A Vevir whose hands fit the fingers by contact on its measured grips and blades, with fixed fingers off, which no
/// bike of the catalogue does; the driver's `testbike` rides it.
inline constexpr const char* kContactTestBike = "Veiculos/Testes/MotoDeContato";

/// Defines the template of every bike, and what those share.
void installBikes();
/// The workshop's catalogue of pictures for paint and stickers.
void installStickerCatalogue();

} // namespace content
