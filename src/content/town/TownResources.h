#pragma once

#include "engine/Prelude.h"

namespace engine {
class Image;
class NavMesh;
} // namespace engine

namespace content::town {

struct TownPlan;

/// A texture that covers `TownPlan::kMapMin` to `kMapMax`.
inline constexpr const char* kMapPicturePath = "Mapa/Cidade";
inline constexpr const char* kNavMeshPath = "ZavivuvAzuv/NavMesh_Cidade";
/// The driving school's yard map, a `ByteFile`.
inline constexpr const char* kSchoolYardMapPath = "PistaDaAutoEscola";
inline constexpr int kRoadArea = 0;
inline constexpr int kOffRoadArea = 3;

// Any thread may call these two.

/// The town from above, with +z at the top.
Image paintMapPicture(const TownPlan& plan, int side);
/// Where a car can go.
Asset<NavMesh> bakeNavigation(const TownPlan& plan);

/// Makes the map picture, which is painted once the game allows it (`paintWhenAllowed`), and holds it until
/// `letTheMapPictureGo`: for a game that draws, whose menu lets go of unused resources before the minimap is made.
void holdMapPictureAhead();
void letTheMapPictureGo();
/// Bakes the police mesh on this thread, once, for its resource to take.
void bakeNavigationAhead();

/// Defines these as resources, each made when it is first asked for.
void installResources();

} // namespace content::town
