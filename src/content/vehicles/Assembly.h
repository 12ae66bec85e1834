#pragma once

#include "content/vehicles/Finish.h"
#include "engine/scene/SceneObject.h"

#include <array>

namespace engine {
class Material;
class Renderer;
} // namespace engine

namespace content {

class MeshBuilder;
class VehicleModel;

using VehicleMaterials = std::array<engine::Asset<engine::Material>, kVehicleSlotCount>;

/// The node that draws a whole vehicle from far away.
constexpr const char* kFarVehicleNode = "chassis_vlo";
/// An inactive node whose renderer holds the model's parked mesh, for the copies parked at the kerbs to take.
constexpr const char* kParkedVehicleNode = "chassis_parado";

/// Defines the materials that all vehicles share.
void installVehicleMaterials();

/// A material like the vehicles' trim under a name of its own: colour from the vertices, metal and gloss from the
/// UVs that `finished` gives.
engine::Asset<engine::Material> trimMaterial(std::string name);
/// Lets the street lamps over a vehicle light it, where the town's pools light only the ground.
void litByStreetLamps(engine::Material& material);
/// A model's new paint, and the trim, lens and glass that all vehicles share.
VehicleMaterials vehicleMaterials(const VehicleModel& model);
/// Draws a mesh of the vehicle slots, in the object's own space, with the materials of the slots it uses.
engine::Ref<engine::Renderer> drawVehicleMesh(engine::SceneObject& object, MeshBuilder mesh,
                                              const VehicleMaterials& materials);

/// Makes the scene objects of a model under a new node `name` of `parent`, which carries the level-of-detail group.
/// Closer than about `nearDistance` metres the parts are drawn, and beyond it the far mesh. Where the parts have
/// middle meshes, the full ones are drawn within `middleDistance` and the middle ones from there to `nearDistance`.
engine::Ref<engine::SceneObject> assemble(const VehicleModel& model, const std::string& name,
                                          const engine::SceneEntity* parent, float nearDistance,
                                          float middleDistance = 0);

/// The node under a part that draws its middle mesh.
std::string middleNodeOf(std::string_view part);

} // namespace content
