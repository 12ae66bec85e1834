#pragma once

#include "content/town/plan/Roadside.h"
#include "content/town/plan/Sites.h"

#include <cstdint>
#include <string_view>

namespace content::town {

struct Lot;

struct TownPlan;

/// A car left at the kerb: its road-side wheels on the asphalt clear of the outer lane, the others up on the pavement.
struct KerbsideCar {
    /// On the ground under the middle of the car, heading with the traffic of that side.
    Placement placement;
    /// Degrees about its own z, positive with its right side up on the kerb.
    float roll = 0;
    /// Degrees about its own x, positive with its nose down.
    float pitch = 0;
    /// One of the traffic's models.
    std::string_view model;
    uint32_t seed = 0;
};

/// The small things of a street that stand on their own.
enum class ClutterKind {
    WheelieBin,
    Crates,
    Motorbike,
    Bicycle,
    GasBottles,
    Barrel,
    Bricks,
    Wheelbarrow,
    Pallets,
    Chairs
};

struct Clutter {
    ClutterKind kind;
    /// On the ground, its front facing the way it was turned to.
    Placement placement;
    uint32_t seed = 0;
    /// Off, a thing that `collides` is drawn only: a vehicle turning in a narrow street rides over its pavement.
    bool solid = true;
};

struct StreetLife {
    std::vector<KerbsideCar> cars;
    /// The stops that the bus streets still lacked, besides the roadside's own.
    std::vector<Prop> busStops;
    std::vector<Clutter> clutter;
};

/// A vehicle turning round in a street with pavements no wider than this rides up over them.
inline constexpr float kNarrowPavement = 1.5f;

/// Whether that kind is big enough to bump into.
bool collides(ClutterKind kind);
/// Half its width and depth, which the plan keeps clear for it.
Vec2 halfSizeOf(ClutterKind kind);

/// The middle of a shed's side door along its front, in its lot's frame.
float shedDoorX(const Lot& lot);

/// Along a bus street, a side of it has a stop at most this far from the next; the bay of each is this long.
inline constexpr float kBusStopSpacing = 300;
inline constexpr float kBusBay = 16;

/// Bus stops where a bus street has gone too long without one, cars along the kerbs of the built-up streets, two to
/// four a side of a block where one fits, and the bins, crates, bikes and yard clutter of the lots; none on a lane, a
/// junction, a gate, a door or a place where a job stops, nor where the bikes to steal or the game's own cars stand.
StreetLife planStreetLife(const TownPlan& plan);

} // namespace content::town
