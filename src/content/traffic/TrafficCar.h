#pragma once

#include "content/physics/GameLayers.h"
#include "engine/Prelude.h"

namespace content {

struct CarDimensions;
class VehicleModel;

/// What a traffic car brakes for.
inline constexpr LayerMask kStopsTraffic =
    ~GameLayer::maskOf({GameLayer::kTransparentFx, GameLayer::kIgnoreRaycast, GameLayer::kWater, GameLayer::kUi,
                        GameLayer::kShowcase, GameLayer::kVisualEffect, GameLayer::kOverlay});

void installTrafficCarAssets();
/// The model with its body, wheels, driver and lamps; from `model` when one was made beforehand.
Ref<SceneObject> buildTrafficCar(const CarDimensions& size, const VehicleModel* model = nullptr);
/// Its meshes that are let go once drawn wait for their first draw packed: for a model built and measured that
/// may wait long to be drawn.
void packUntilDrawn(const SceneObject& model);

} // namespace content
