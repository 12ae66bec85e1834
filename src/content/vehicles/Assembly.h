#pragma once

#include "engine/scene/SceneObject.h"

namespace content {

class VehicleModel;

/// The node that draws a whole vehicle from far away.
constexpr const char* kFarVehicleNode = "chassis_vlo";

/// Defines the materials that all vehicles share.
void installVehicleMaterials();

/// Makes the scene objects of a model under a new node `name` of `parent`, which carries the level-of-detail group.
/// Closer than about `nearDistance` metres the parts are drawn, and beyond it the far mesh.
engine::Ref<engine::SceneObject> assemble(const VehicleModel& model, const std::string& name,
                                          const engine::SceneEntity* parent, float nearDistance);

} // namespace content
