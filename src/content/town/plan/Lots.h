#pragma once

#include "content/town/plan/Sites.h"

#include <cstdint>

namespace content::town {

class Occupancy;
class Terrain;

/// The built-up ones, with walled street fronts, come first.
enum class District { Seafront, Centre, Houses, Yards, Favela, MansionHill, Countryside };

District districtAt(Vec2 point);

/// Those that take deliveries come first.
enum class LotKind { House, Shop, Townhouse, Tower, Shack, Shed, Villa, Farmhouse, Kiosk, Vacant };

/// A plot with an ordinary building, whose looks follow from its seed.
struct Lot : Plot {
    LotKind kind = LotKind::House;
    int storeys = 1;
    uint32_t seed = 0;
    /// False for the shacks that are reached on foot only.
    bool onRoad = true;
    /// Whether no neighbour stands against that side.
    bool openLeft = false;
    bool openRight = false;
    /// Index into `kRestaurantNames`, or -1.
    int restaurant = -1;
    /// How far the floor stands over the pavement at the middle of the front, on a slope.
    float step = 0;
    /// False for the houses beyond the fence, which need no collider.
    bool reachable = true;
};

/// A shed stands this far back from its front, behind a concrete yard; its shutter, at this x of its front and this
/// wide, and its side door, this far in from its right-hand corner, open onto that yard.
inline constexpr float kShedYardDepth = 4;
inline constexpr float kShedShutterX = -1.5f;
inline constexpr float kShedShutterWidth = 4.4f;
inline constexpr float kShedDoorFromCorner = 1.6f;
inline constexpr float kShedDoorWidth = 0.95f;

/// A house stands at least this far back behind its front railing, with the gate, this wide, 0.4 m in from its
/// right-hand side; one wider than `kCarportFrom` has a carport on that side, this wide and reaching this far in.
inline constexpr float kHouseSetback = 3.4f;
inline constexpr float kHouseGateWidth = 3;
inline constexpr float kCarportFrom = 11.5f;
inline constexpr float kCarportWidth = 3.5f;
inline constexpr float kCarportDepth = 9.2f;

inline constexpr const char* kRestaurantNames[] = {
    "Lanchonete do Ponto", "Burger da Esquina", "Pizzaria Bella",     "Espetinho do Careca",
    "Açaí da Praça",       "Pastelaria do Zé",  "Marmitaria Central", "Sushi Express",
};

std::vector<Lot> divideLots(const RoadNetwork& roads, const Terrain& terrain, Occupancy& occupancy);

} // namespace content::town
