#pragma once

#include "engine/navigation/NavMesh.h"

#include <optional>

namespace engine {

/// A place on a navigation mesh.
struct NavHit {
    Vec3 position;
    Vec3 normal;        ///< For an edge: level, pointing into the mesh.
    float distance = 0; ///< From the point asked about.
    AreaMask area = 0;  ///< The one bit of the area it lies in.
};

/// A way over a navigation mesh. Keep one and reuse it, and finding paths allocates nothing.
struct NavPath {
    enum class Status {
        Complete,
        Partial, ///< It ends as near to the goal as it can get.
        Invalid  ///< One of the two ends is off the mesh. There are no corners.
    };

    Status status = Status::Invalid;
    std::vector<Vec3> corners; ///< From the start to the end, both included.
};

/// Questions about the navigation meshes that have been added. Main thread only.
namespace Navigation {

inline constexpr AreaMask kAllAreas = ~AreaMask(0);

/// Names an added mesh. 0 is none.
using Handle = int;

/// 0 for a null mesh. Meshes do not join up with each other.
Handle add(Asset<NavMesh> mesh);
/// A mesh that is loaded only when a question first needs one: one still being baked is waited for then, so every
/// answer is the one it would be had the mesh been there from the start. A null load adds nothing.
Handle addWhenAsked(std::function<Asset<NavMesh>()> load);
/// While held, the meshes added when asked are not loaded: every question is answered without them, as though they
/// were not there yet. For meshes still being made, which a question would otherwise wait for.
void holdAwaited(bool hold);
void remove(Handle handle);

/// What a metre costs in an area: 1 at first, and never less.
float areaCost(int area);
void setAreaCost(int area, float cost);

/// The nearest point of the mesh within maxDistance.
std::optional<NavHit> nearestPoint(Vec3 point, float maxDistance, AreaMask areas = kAllAreas);

// These start from the mesh a few metres around `from`, and keep to the areas given.

/// False when the path is Invalid.
bool findPath(Vec3 from, Vec3 to, NavPath& path, AreaMask areas = kAllAreas);
/// Where the straight way along the mesh is stopped by an edge; empty when it gets there. Off the mesh it is stopped
/// at once.
std::optional<NavHit> raycast(Vec3 from, Vec3 to, AreaMask areas = kAllAreas);
/// Empty off the mesh.
std::optional<NavHit> nearestEdge(Vec3 from, AreaMask areas = kAllAreas);

// Obstacles: upright cylinders, standing on their base point, that paths found while they are switched on go round.
// The baked mesh is left as it is, so they cost nothing while no path passes near one.

/// Names an obstacle. 0 is none.
using ObstacleHandle = int;

/// Switched on at first.
ObstacleHandle addObstacle(Vec3 base, float radius, float height);
void removeObstacle(ObstacleHandle handle);
void moveObstacle(ObstacleHandle handle, Vec3 base);
void setObstacleEnabled(ObstacleHandle handle, bool enabled);

} // namespace Navigation
} // namespace engine
