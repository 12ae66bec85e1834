#pragma once

namespace KelsaBlitz {
class LugarDaBlitz;
}
namespace engine {
class SceneObject;
}

namespace drive {

/// Stands the vehicle he rides (its root) still at that point of a road-block place's frame, facing along the watched
/// lane.
void standAt(const engine::SceneObject& vehicle, const KelsaBlitz::LugarDaBlitz& lugar, float along, float lateral);

} // namespace drive
