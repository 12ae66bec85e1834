#pragma once

#include "content/town/TownObjects.h"
#include "content/town/plan/Roadside.h"

namespace engine {
class Mesh;
}

/// The parts of the town that are scene objects of their own, because the game moves, lights or breaks them.
namespace content::town {

struct TownMaterials;
struct TownPlan;

/// A new object with that pose in the world.
Ref<SceneObject> addPosed(std::string name, const Pose& pose, SceneObject& parent);
Ref<BoxCollider> addBox(SceneObject& object, Vec3 centre, Vec3 size);
/// Draws a mesh that a `Pen` made.
Ref<MeshRenderer> addTownMesh(SceneObject& object, const Asset<Mesh>& mesh, const TownMaterials& materials);

Ref<SceneObject> addGate(const Gate& gate, const TownMaterials& materials, SceneObject& parent);
Ref<SceneObject> addBarrier(const Barrier& barrier, const TownMaterials& materials, SceneObject& parent);
std::vector<TownObjects::Signal> addSignals(const std::vector<TrafficLight>& lights, const TownMaterials& materials,
                                            SceneObject& parent);
void addMansionDoors(const TownPlan& plan, const TownMaterials& materials, SceneObject& map);
void addTimberTrees(const TownPlan& plan, const TownMaterials& materials, SceneObject& parent);
/// The houses' wardrobes, where the player changes clothes.
void addWardrobes(const TownPlan& plan, SceneObject& parent);
/// Makes the marker the crate that hides the rare bike.
void furnishCrate(SceneObject& marker, const TownMaterials& materials);
/// Makes the marker the lumberjack's wood point, with the pile of logs that he unloads.
void furnishWoodPoint(SceneObject& marker, const TownMaterials& materials);
/// Makes the marker the dyno machine that stands in its shed, with its roller beside it.
void furnishDyno(SceneObject& marker, const TownMaterials& materials);

} // namespace content::town
