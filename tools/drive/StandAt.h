#pragma once

namespace KelsaBlitz {
class LugarDaBlitz;
}
#include "engine/math/Vec.h"

namespace engine {
class SceneObject;
}

namespace drive {

/// Stands the vehicle he rides (its root) still at that point of a road-block place's frame, facing along the watched
/// lane.
void standAt(const engine::SceneObject& vehicle, const KelsaBlitz::LugarDaBlitz& lugar, float along, float lateral);
/// The same at a point of the world, its height taken from the ground there.
void standAt(const engine::SceneObject& vehicle, engine::Vec3 there, float heading);

} // namespace drive
