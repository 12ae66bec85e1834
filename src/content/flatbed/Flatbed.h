#pragma once

#include "content/vehicles/VehicleModel.h"
#include "engine/scene/SceneObject.h"

namespace content {

/// The police tow truck's object in the city, which the impound finds by this name and hides until it needs it.
inline constexpr const char* kFlatbedName = "flatbed";

/// The tow truck as the impound drives it: a cab-over truck with a tilting and sliding steel platform, modelled in its
/// own axes (+y forward, +z up, x to the left, metres) under the nodes the impound looks for.
VehicleModel modelFlatbed();
/// Models it on the calling thread, for the next `addFlatbed` to take rather than model it on the main thread.
void modelFlatbedAhead();

/// A template of the truck alone, for looking at it.
inline constexpr const char* kFlatbedTemplate = "ZavivuvAzuv/Guincho";

/// Defines the template.
void installFlatbed();

/// Parks it with its body origin on `ground`, facing the pose's forward, root scaled 100 as the impound expects.
engine::Ref<engine::SceneObject> addFlatbed(const engine::SceneEntity* parent, const engine::Pose& ground);

} // namespace content
