#pragma once

#include "content/town/plan/Planar.h"

#include <string>

namespace content::town {

struct RoadNetwork;

/// A piece of land beside a road. Its own frame starts in the middle of its front edge, at floor height: x runs to
/// the right as seen from the road, and z away from the road.
struct Plot {
    Placement front;
    float width = 0;
    float depth = 0;

    Footprint footprint() const {
        return {planar(front.toWorld({0, 0, depth / 2})), -directionOf(front.heading), width, depth};
    }
};

enum class SiteKind {
    PlayerHouse,
    PetrolStation,
    ChopShop,
    Mansion,
    DrivingSchool,
    FavelaSquare,
    Stadium,
    ChurchSquare,
    Bank,
    PoliceStation,
    DynoShed,
    CarWash,
    FreightDepot,
    ParcelWarehouse,
    FruitStall,
    PowerCompany,
    Garage,
    FootballPitch,
    Lighthouse,
    BeachRamp,
    Wood,
    Pasture,
};

/// A plot with a design of its own.
struct Site : Plot {
    SiteKind kind = SiteKind::Garage;

    /// False where the ground is left as it is.
    bool hasFloor() const { return kind != SiteKind::BeachRamp && kind != SiteKind::Wood && kind != SiteKind::Pasture; }
};

/// A named spot that the game looks for. The scene has an object of that name there.
struct Place {
    std::string name;
    Placement placement;
};

/// The leaf of a garage or yard gate: its pivot is the middle of its bottom edge, and it faces the way in.
struct Gate {
    enum class Motion { Tilts, Slides };

    std::string name;
    Placement closed;
    float width = 0;
    float height = 0;
    Motion motion = Motion::Tilts;

    /// The open pose: the pivot's position, and the leaf's pitch in degrees about its own x.
    Vec3 openPosition() const;
    float openPitch() const { return motion == Motion::Tilts ? 88.f : 0.f; }
};

/// A boom barrier, whose arm runs from the hinge along the hinge's x.
struct Barrier {
    std::string name;
    Placement hinge;
    float length = 0;
};

/// What the game needs to know of the sites.
struct SiteFittings {
    std::vector<Place> places;
    std::vector<Gate> gates;
    std::vector<Barrier> barriers;
};

/// A site fenced in from a line across its front round to its back, but for a gate in that line, in the site's frame.
/// The police drive in through the gate over open ground that runs from the street up to `open` (the back of the plot
/// when 0); what stands behind that is blocked.
struct FencedYard {
    float fence = 0;
    Vec2 gate;
    float height = 0;
    float open = 0;
};

/// The freight depot's yard: open ground up to the warehouse's front, where the trucks stand.
struct DepotYard {
    static constexpr float kFence = 7;
    static constexpr Vec2 kGate{-4.5f, 4.5f};
    static constexpr float kWarehouseFront = 27;
    static constexpr FencedYard kYard{kFence, kGate, 2.2f, kWarehouseFront};
    /// The containers along the sides, and the pallet of crates by the warehouse.
    static constexpr float kContainerXs[] = {-20.5f, -17.5f, 20};
    static constexpr Vec3 kContainer{2.45f, 2.6f, 12};
    static constexpr float kContainerZ = 16;
    static constexpr Vec3 kCrates{14, 0, 24.5f};
};

/// The driving school's yard, its office at the back and the signpost in front of the fence.
struct SchoolGrounds {
    static constexpr FencedYard kYard{8, {-4, 4}, 2, 0};
    static constexpr Vec3 kOfficeMin{-14, 0, 68};
    static constexpr Vec3 kOfficeMax{2, 4.1f, 80};
    static constexpr Vec3 kSignpost{9, 0, 6};
    static constexpr float kSignpostWidth = 6;
    static constexpr Vec2 kTrees[] = {{14, 76}, {23, 72}};
};

/// The football pitch, whose gate is wide enough for a car; a goal at each end.
struct PitchGrounds {
    static constexpr FencedYard kYard{3, {-3.5f, 3.5f}, 3.5f, 0};
    static constexpr float kGoalX = 15;
    static constexpr float kGoalZ = 15;
    static constexpr float kGoalWidth = 4;
};

/// The mansion's grounds behind a low wall, railings along the front line but for the gate. The drive runs in past
/// the canopy and up the hall's left side to the door by the pool at the back.
struct MansionGrounds {
    static constexpr FencedYard kYard{10, {2.4f, 8.4f}, 1.2f, 0};
    static constexpr Vec3 kHallMin{-10, 0, 31};
    static constexpr Vec3 kHallMax{12, 3.7f, 55};
    /// The terrace over the hall stands on these, along its front and its back.
    static constexpr float kColumnXs[] = {-11.2f, -8.6f, 1, 7, 13.2f};
    static constexpr float kColumnZs[] = {29.8f, 56.2f};
    static constexpr Vec3 kPoolMin{-1.5f, 0, 60.5f};
    static constexpr Vec3 kPoolMax{17.5f, 0.3f, 71.5f};
    /// The loungers beside the pool, and the feet of the canopy over the drive.
    static constexpr Vec3 kLoungersMin{-5.2f, 0, 62.2f};
    static constexpr Vec3 kLoungersMax{-3.8f, 0.6f, 69.8f};
    static constexpr Vec2 kCanopyFeet[] = {{0.95f, 17.35f}, {9.85f, 17.35f}, {0.95f, 25.65f}, {9.85f, 25.65f}};
    /// A palm each side at these depths, and the ipe by the drive.
    static constexpr float kPalmX = 21;
    static constexpr float kPalmZs[] = {14, 23, 32, 41, 50};
    static constexpr Vec2 kIpe{-11, 18};
};

/// A garage's inside, centred on its marker; the gate is in the middle of its front wall.
inline constexpr Vec3 kGarageSize{7, 3, 8};
inline constexpr float kGarageGateWidth = 5.6f;
inline constexpr float kGarageGateHeight = 2.7f;
inline constexpr Vec3 kAbandonedBike{407, 6.1f, 792};
/// Where the vehicle catalogue stands the player's bikes at his house: at the kerb, facing west along it.
inline constexpr Vec3 kHomeBike{357, 3.2f, 477.5f};
inline constexpr float kHomeBikeHeading = 270;
/// The kerb kept clear of parked cars ahead of it, for a first ride that goes straight on.
inline constexpr float kHomeBikeRunway = 50;

std::vector<Site> chooseSites(const RoadNetwork& roads);
SiteFittings fitSites(const std::vector<Site>& sites);

} // namespace content::town
