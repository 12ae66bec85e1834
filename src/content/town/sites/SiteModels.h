#pragma once

#include "content/town/buildings/Parts.h"
#include "content/town/plan/Roadside.h"

namespace content::town {

struct TownPlan;

/// What a site's recipe draws with. The sketch is in the site's frame.
struct SiteWork {
    const TownPlan& plan;
    const Site& site;
    Patch& patch;
    Sketch sketch;
    Rng rng;
    /// The collision mesh of the floor, in the world.
    MeshData floorCollider;

    /// Paves the whole site, easing from the pavement's height at its front to its own.
    void pave(const Finish& finish) { pave(finish, finish); }
    /// The same, with an apron of its own along the front.
    void pave(const Finish& finish, const Finish& apron);
    /// Paints a rectangle of the floor; `layer` orders those that overlap.
    void paintFloor(Vec2 min, Vec2 max, const Finish& finish, int layer = 1) const;
    /// Adds a quad to the floor's collision mesh, its corners as a floor face takes them.
    void collideFloor(Vec3 a, Vec3 b, Vec3 c, Vec3 d);
    /// The outline of a rectangle, as on a pitch or a car park.
    void paintOutline(Vec2 min, Vec2 max, const Finish& finish) const;
    /// A wall, or a fence, along the sides and the back, and along the line `front` but for a gap from x to y.
    void wallIn(float front, Vec2 gap, float height, const Finish& finish) const;
    void fenceIn(const FencedYard& yard, Cutout kind, Color color) const;
    /// The terrain under a point of the site, in the site's frame.
    Vec3 ground(float x, float z) const;
    void plant(Species species, float x, float z, float scale);

    float half() const { return site.width / 2; }
};

/// Draws a site into a patch of its own, and returns the collision mesh of its floor (empty when it has none).
MeshData modelSite(const TownPlan& plan, const Site& site, Patch& patch);

/// Walls round an empty room, with a doorway in the front from x to y of `doorway`. They are seen from both sides.
void addRoom(const Sketch& sketch, const Block& room, Vec2 doorway, float doorHeight, const Finish& outside,
             const Finish& inside);
void addCeilingLamp(const Sketch& sketch, Vec3 rose);
/// A garage centred on the sketch's origin, without its gate.
void addGarage(const Sketch& sketch, const Finish& wall);
void addTyreStack(const Sketch& sketch, Vec3 foot, int tyres);
void addWorkbench(const Sketch& sketch);
void addCrates(const Sketch& sketch, Vec3 foot, Rng& rng);
/// A one-storey office with a glazed front under its sign.
void addOffice(const Sketch& sketch, const Block& body, const Finish& wall, std::string_view name);
/// A row of painted bays from `corner`, along x.
void addParkingBays(const SiteWork& work, Vec2 corner, int bays, Vec2 size);
/// A traffic cone standing on `foot`, 0.66 m high.
void addTrafficCone(const Pen& pen, Vec3 foot);

void modelPlayerHouse(SiteWork& work);
void modelMansion(SiteWork& work);
void modelGarage(SiteWork& work);

void modelPetrolStation(SiteWork& work);
void modelChopShop(SiteWork& work);
void modelDrivingSchool(SiteWork& work);
void modelDynoShed(SiteWork& work);

/// The dyno shed's rig, in the frame of its place "DinamometroMoto": the bike faces +z with its rear wheel on the
/// roller, whose axis runs along x and whose top stands a little above the deck.
struct DynoRig {
    static constexpr float kDeckHeight = 0.06f;
    static constexpr float kRollerRadius = 0.2166f;
    static constexpr float kRollerLength = 1.3f;
    static constexpr Vec3 kRoller{0, kDeckHeight + 0.02f - kRollerRadius, -0.8f};
    /// Where the front tyre stops: a wheelbase and a wheel ahead of the roller.
    static constexpr float kChock = kRoller.z + 1.75f;
    /// The machine's own frame sits behind its glass, which faces the rider.
    static constexpr Vec3 kMachine{0.11936f, 1.393f, 3.2f};
};
void modelCarWash(SiteWork& work);
void modelFreightDepot(SiteWork& work);
void modelParcelWarehouse(SiteWork& work);
void modelFruitStall(SiteWork& work);
void modelPowerCompany(SiteWork& work);

void modelStadium(SiteWork& work);
void modelChurchSquare(SiteWork& work);
void modelBank(SiteWork& work);
void modelPoliceStation(SiteWork& work);
void modelFavelaSquare(SiteWork& work);
void modelFootballPitch(SiteWork& work);

void modelLighthouse(SiteWork& work);
void modelBeachRamp(SiteWork& work);
void modelWood(SiteWork& work);
void modelPasture(SiteWork& work);

/// The tunnel's lining and portals; its ceiling collides under the name that the game looks for.
void modelTunnel(const TownPlan& plan, Patch& patch);
/// Where the tunnel's lamps hang.
std::vector<Vec3> tunnelLamps(const TownPlan& plan);

/// A leaf of the mansion's double doors. The scene has it open. Its parent is at the world's origin.
struct DoorLeaf {
    const char* name;
    Placement open;
    Vec3 closed;
};
inline constexpr Vec3 kDoorLeafSize{1.15f, 2.6f, 0.08f};
std::vector<DoorLeaf> mansionDoors(const TownPlan& plan);
/// Where each house's wardrobe stands, facing into the room along -z with its back on the wall.
std::vector<Placement> wardrobeSpots(const TownPlan& plan);

/// The trees that the lumberjack fells, which are objects of their own.
std::vector<Vec3> timberTrees(const TownPlan& plan);

} // namespace content::town
