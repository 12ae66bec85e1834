/*
 * Turns one town site into geometry and a floor collision mesh. A table pairs each site kind with
 * a sketch name and a recipe function; modelSite looks the row up, fills a SiteWork and lets the
 * recipe draw through it. The SiteWork methods share its sketch, its random sequence and
 * floorCollider, which grows as paving is laid and is moved out once the recipe returns. Drawing
 * happens in the site's frame, while collider corners and plants are converted to world space
 * first. The free functions at the end are props that recipes place in whatever frame they pass.
 */
#include "content/town/sites/SiteModels.h"

#include "content/town/TownPlan.h"
#include "content/town/model/PlantModels.h"

namespace content::town {
namespace {

// Added outside the room block given to addRoom, so that block is the clear space inside.
constexpr float kWallThickness = 0.2f;
// Height step between painted layers. Surfaces in one plane would flicker against each other, so
// layer 2 lies at 0.024 and layer 3 at 0.036.
constexpr float kFloorLayer = 0.012f;
/// The floor reaches its own level this far from the road.
constexpr float kApronDepth = 4;
// How far the skirts reach below the site's level, so that falling ground beside the site shows no
// gap under the floor.
constexpr float kFootingDepth = 14;

struct SiteRecipe {
    SiteKind kind;
    const char* name;
    void (*model)(SiteWork&);
};

// A kind needs a row here before any site may use it, because modelSite dereferences the search
// result without testing for a miss.
constexpr SiteRecipe kRecipes[] = {
    {SiteKind::PlayerHouse, "Casa do jogador", modelPlayerHouse},
    {SiteKind::PetrolStation, "Conveniencia", modelPetrolStation},
    {SiteKind::ChopShop, "Predio do desmanche", modelChopShop},
    {SiteKind::Mansion, "Casa mansao", modelMansion},
    {SiteKind::DrivingSchool, "Escola de direcao", modelDrivingSchool},
    {SiteKind::FavelaSquare, "Barraco da praca", modelFavelaSquare},
    {SiteKind::Stadium, "Predio do estadio", modelStadium},
    {SiteKind::ChurchSquare, "Igreja", modelChurchSquare},
    {SiteKind::Bank, "Predio do banco", modelBank},
    {SiteKind::PoliceStation, "Predio da delegacia", modelPoliceStation},
    {SiteKind::DynoShed, "Predio do dinamometro", modelDynoShed},
    {SiteKind::CarWash, "Loja lava-rapido", modelCarWash},
    {SiteKind::FreightDepot, "Predio da transportadora", modelFreightDepot},
    {SiteKind::ParcelWarehouse, "Predio das encomendas", modelParcelWarehouse},
    {SiteKind::FruitStall, "Loja de frutas", modelFruitStall},
    {SiteKind::PowerCompany, "Predio da companhia de luz", modelPowerCompany},
    {SiteKind::Garage, "Casa garagem", modelGarage},
    {SiteKind::FootballPitch, "Campinho", modelFootballPitch},
    {SiteKind::Lighthouse, "Predio do farol", modelLighthouse},
    {SiteKind::BeachRamp, "Rampa", modelBeachRamp},
    {SiteKind::Wood, "Lenharia", modelWood},
    {SiteKind::Pasture, "Cerca de madeira", modelPasture},
};

/// Calls `build` for each straight run of a site's boundary.
template <class Build> void alongBoundary(const Site& site, float front, Vec2 gap, Build build) {
    // Runs are inset by 0.15 from the plot's edges: a site 30 wide gets side runs at x = -14.85
    // and 14.85.
    const float half = site.width / 2 - 0.15f;
    const float back = site.depth - 0.15f;
    build(Vec2{-half, front}, Vec2{gap.x, front});
    build(Vec2{gap.y, front}, Vec2{half, front});
    // The side runs stop 0.1 short of the front and back lines, so that they don't lie inside
    // those runs at the corners.
    build(Vec2{-half, front + 0.1f}, Vec2{-half, back - 0.1f});
    build(Vec2{half, front + 0.1f}, Vec2{half, back - 0.1f});
    build(Vec2{-half, back}, Vec2{half, back});
}

} // namespace

// Splits the quad along its a-c diagonal. With 8 positions already stored, the new triangles are
// 8, 9, 10 and 8, 10, 11. The corners must go round the quad in order, or the two halves would
// overlap.
void SiteWork::collideFloor(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    const auto first = static_cast<uint32_t>(floorCollider.positions.size());
    for (const Vec3 corner : {a, b, c, d}) {
        floorCollider.positions.push_back(site.front.toWorld(corner));
    }
    floorCollider.triangles().insert(floorCollider.triangles().end(),
                                     {first, first + 1, first + 2, first, first + 2, first + 3});
}

// Splits the site into columns across its width. Each gets a sloping apron quad, from the road's
// height to level 0, and a flat quad behind it. Every quad goes to the drawing and the collider
// together, so what is seen and what is ridden on stay the same.
void SiteWork::pave(const Finish& finish, const Finish& apron) {
    const auto addQuad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Finish& with) {
        sketch.shell.face({a, b, c, d}, with);
        collideFloor(a, b, c, d);
    };
    // Finds the front edge's point at x. The road's height is in the world, so the site's own
    // height is taken off to bring it into the site's frame. Sampling per column lets the edge
    // follow a road that climbs past the site.
    const auto frontAt = [&](float x) {
        const RoadNetwork::Nearest road = plan.roads.nearest(planar(site.front.toWorld({x, 0, 0})));
        const bool paved = road.stretch->profile.pavementWidth > 0;
        // Beside a bare road the apron reaches across the verge.
        return Vec3{x, road.section.centre.y + (paved ? kKerbHeight : -0.01f) - site.front.position.y, paved ? 0 : -1};
    };
    // Drops a vertical face from an edge down to the footing depth. The calls below go round the
    // plot in one direction, which keeps the faces turned the same way. The front edge gets none,
    // as it meets the road.
    const auto addSkirt = [&](Vec3 left, Vec3 right) {
        addQuad(left.withY(-kFootingDepth), left, right, right.withY(-kFootingDepth), paint(0xc4b8a0, Surface::Stone));
    };
    // Columns are at least 4 wide unless the site itself is narrower: a width of 30 gives 7
    // columns, and a width of 3 rounds down to 0 and is raised to 1.
    const int columns = std::max(1, static_cast<int>(site.width / 4));
    Vec3 left = frontAt(-half());
    addSkirt({-half(), 0, kApronDepth}, left);
    for (int column = 1; column <= columns; ++column) {
        const Vec3 right = frontAt(site.width * static_cast<float>(column) / static_cast<float>(columns) - half());
        addQuad(left, {left.x, 0, kApronDepth}, {right.x, 0, kApronDepth}, right, apron);
        addQuad({left.x, 0, kApronDepth}, {left.x, 0, site.depth}, {right.x, 0, site.depth}, {right.x, 0, kApronDepth},
                finish);
        // Reusing the right edge makes neighbouring columns share the same front corner, with no
        // crack between them.
        left = right;
    }
    // After the loop `left` holds the front corner on the right-hand side.
    addSkirt(left, {half(), 0, kApronDepth});
    addSkirt({half(), 0, kApronDepth}, {half(), 0, site.depth});
    addSkirt({half(), 0, site.depth}, {-half(), 0, site.depth});
    addSkirt({-half(), 0, site.depth}, {-half(), 0, kApronDepth});
    // The distant model is one flat box, without the apron's slope.
    const Block whole{{-half(), -kFootingDepth, 0}, {half(), 0, site.depth}};
    sketch.distant.box(whole, finish);
}

void SiteWork::paintFloor(Vec2 min, Vec2 max, const Finish& finish, int layer) const {
    sketch.shell.floor(min, max, kFloorLayer * static_cast<float>(layer), finish);
}

// The four strips lie inside the rectangle, so its outer size is exactly min to max. They cross at
// the corners, which doesn't show because they share a height and a finish.
void SiteWork::paintOutline(Vec2 min, Vec2 max, const Finish& finish) const {
    constexpr float kLine = 0.14f;
    // Above layers 1 and 2, so an outline stays visible over a painted area.
    constexpr int kTopLayer = 3;
    paintFloor(min, {max.x, min.y + kLine}, finish, kTopLayer);
    paintFloor({min.x, max.y - kLine}, max, finish, kTopLayer);
    paintFloor(min, {min.x + kLine, max.y}, finish, kTopLayer);
    paintFloor({max.x - kLine, min.y}, max, finish, kTopLayer);
}

void SiteWork::wallIn(float front, Vec2 gap, float height, const Finish& finish) const {
    alongBoundary(site, front, gap, [&](Vec2 from, Vec2 to) { addGardenWall(sketch, from, to, height, finish); });
}

void SiteWork::fenceIn(const FencedYard& yard, Cutout kind, Color color) const {
    alongBoundary(site, yard.fence, yard.gate,
                  [&](Vec2 from, Vec2 to) { addFence(sketch, from, to, yard.height, kind, color); });
}

// The site's height is subtracted because callers pass the result back through site.front, which
// adds it again.
Vec3 SiteWork::ground(float x, float z) const {
    return {x, plan.terrain.heightAt(planar(site.front.toWorld({x, 0, z}))) - site.front.position.y, z};
}

// Stands the plant on level 0 where the site has a floor, and on the terrain elsewhere. Each call
// draws one number from rng, so adding or moving a call changes the random values of whatever
// follows it in the recipe.
void SiteWork::plant(Species species, float x, float z, float scale) {
    const Vec3 position = site.front.toWorld(site.hasFloor() ? Vec3{x, 0, z} : ground(x, z));
    modelPlant({species, position, scale, rng.next(), plan.terrain.sampleAt(planar(position)).fromRoad}, patch);
}

MeshData modelSite(const TownPlan& plan, const Site& site, Patch& patch) {
    const SiteRecipe& recipe = *std::ranges::find(kRecipes, site.kind, &SiteRecipe::kind);
    // The seed depends on the kind alone, so a rebuild repeats the same random choices, and two
    // sites of one kind start from the same sequence.
    SiteWork work{plan, site, patch, patch.sketch(site.front, recipe.name), Rng(static_cast<uint64_t>(site.kind) + 500),
                  {}};
    recipe.model(work);
    // A member of a local object isn't moved implicitly on return; without std::move the mesh
    // would be copied.
    return std::move(work.floorCollider);
}

void addRoom(const Sketch& sketch, const Block& room, Vec2 doorway, float doorHeight, const Finish& outside,
             const Finish& inside) {
    const Block outer = room.grown(kWallThickness);
    // Builds one side wall in the outside finish, then covers its inward face with the inside
    // finish.
    const auto addWall = [&](const Block& wall, Side inward) {
        sketch.solid(wall, outside);
        const Wall lining(sketch, wall, inward);
        lining.patch({-lining.width / 2, 0}, {lining.width / 2, lining.height}, inside);
    };
    // The side walls are only as long as the room. The front and back walls run the full outer
    // width and so close the corners.
    addWall({outer.min.withZ(room.min.z), room.max.withX(room.min.x)}, Side::Right);
    addWall({room.min.withX(room.max.x), outer.max.withZ(room.max.z)}, Side::Left);
    const auto across = [&](float left, float right, float bottom, float z) {
        return Block{{left, bottom, z}, {right, room.max.y, z + kWallThickness}};
    };
    sketch.solid(across(outer.min.x, outer.max.x, room.min.y, room.max.z), outside);
    sketch.shell.panel(room.min.xy(), room.max.xy(), room.max.z - 0.015f, inside);
    // The front is two piers and a lintel round the doorway. For a doorway from -3 to 3 with a
    // door height of 2.5, the lintel fills x from -3 to 3 from 2.5 up to the room's top.
    sketch.solid(across(outer.min.x, doorway.x, room.min.y, outer.min.z), outside);
    sketch.solid(across(doorway.y, outer.max.x, room.min.y, outer.min.z), outside);
    const Block lintel = across(doorway.x, doorway.y, room.min.y + doorHeight, outer.min.z);
    sketch.shell.slab(lintel, outside);
    sketch.collide(lintel);
    sketch.shell.ceiling(room.min.xz(), room.max.xz(), room.max.y - 0.06f, kWhiteTrim);
    addCeilingLamp(sketch, room.centre().withY(room.max.y - 0.06f));
    // The roof's collision is a plate as thick as the walls, resting on the room's top and
    // covering the walls too.
    sketch.collide(outer.between(room.max.y, room.max.y + kWallThickness));
    sketch.distant.walls(outer, outside);
}

void addCeilingLamp(const Sketch& sketch, Vec3 rose) {
    sketch.detail.lathe(rose, {{0, -0.14f}, {0.22f, -0.1f}, {0.3f, 0}}, 8, {Surface::Lamp});
}

void addGarage(const Sketch& sketch, const Finish& wall) {
    // The front wall stands just behind the gate, which swings up outside it.
    const Block room = {Vec3{-kGarageSize.x / 2, 0, -kGarageSize.z / 2 + 0.3f},
                        Vec3{kGarageSize.x / 2, kGarageSize.y + 0.3f, kGarageSize.z / 2 + 0.6f}};
    addRoom(sketch, room, {-kGarageGateWidth / 2, kGarageGateWidth / 2}, kGarageGateHeight, wall, kWhiteTrim);
    addFlatRoof(sketch, room.grown(kWallThickness), wall.darker(0.92f));
    // On layer 2, so it covers a site floor at level 0 and any paint on layer 1; the lines below
    // use layer 3 to lie on top of it.
    sketch.shell.floor(room.min.xz(), room.max.xz(), 2 * kFloorLayer, paint(0x8c9490, Surface::Concrete));
    sketch.detail.box({{-3, 0, room.max.z - 0.4f}, {-1, 2, room.max.z}}, {Surface::Shelves});
    sketch.detail.panel({0.2f, 1.3f}, {2.4f, 2.4f}, room.max.z - 0.04f, {Surface::BikePoster});
    // The two spots stand side by side from the middle; everything else keeps to the back and the corners, clear of
    // a car's length and of the walk in between.
    addWorkbench(sketch.at({1.5f, 0, room.max.z - 0.45f}));
    addTyreStack(sketch, {-3.05f, 0, room.max.z - 1}, 4);
    addTyreStack(sketch, {3.1f, 0, room.max.z - 1}, 3);
    // The height matches the ceiling that addRoom hangs 0.06 below the room's top. addRoom has
    // already put a lamp in the middle, so these two make three.
    for (const float x : {-1.75f, 1.75f}) addCeilingLamp(sketch, {x, room.max.y - 0.06f, 0});
    const Finish line = paint(0xf6c830);
    // The inner edges of the lines lie at -0.7 and 0.7, leaving a strip 1.4 wide between the
    // spots.
    for (const float x : {-0.75f, 0.75f}) {
        sketch.shell.floor({x - 0.05f, room.min.z + 0.6f}, {x + 0.05f, room.max.z - 1.6f}, 3 * kFloorLayer, line);
    }
}

// Each tyre starts one tread height above the last, so five reach 1.1. Every second one is shifted
// by 0.04 to make the stack look uneven.
void addTyreStack(const Sketch& sketch, Vec3 foot, int tyres) {
    constexpr float kTread = 0.22f;
    for (int tyre = 0; tyre < tyres; ++tyre) {
        sketch.detail.lathe(foot + Vec3{tyre % 2 == 0 ? 0.f : 0.04f, kTread * static_cast<float>(tyre), 0},
                            {{0.27f, 0}, {0.35f, 0.05f}, {0.35f, 0.17f}, {0.27f, kTread}, {0.17f, 0.16f}}, 9,
                            paint(0x2a2b2e));
    }
}

// The origin is on the floor under the bench, with its back towards +z. The top reaches 0.4 behind
// the origin, so a caller has to keep at least that distance from a wall.
void addWorkbench(const Sketch& sketch) {
    sketch.solid({{-1.1f, 0, -0.32f}, {1.1f, 0.86f, 0.35f}}, paint(0xc23a2e, Surface::GarageDoor));
    sketch.shell.slab({{-1.2f, 0.86f, -0.4f}, {1.2f, 0.93f, 0.4f}}, kTimber);
    sketch.detail.box({{-0.9f, 0.93f, -0.1f}, {-0.4f, 1.13f, 0.15f}}, paint(0x2a62b0));
    sketch.detail.box({{0.7f, 0.93f, -0.35f}, {0.9f, 1.1f, -0.05f}}, kSteel);
}

void addCrates(const Sketch& sketch, Vec3 foot, Rng& rng) {
    const Block pallet = Block::standing(foot, {1.3f, 0.14f, 1.3f});
    sketch.shell.box(pallet, kTimber);
    // One collision block, 1 high over the whole pallet, stands for all four crates, whatever
    // heights they are drawn with.
    sketch.collide(pallet.between(foot.y, foot.y + 1));
    for (const Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{-1, 1}, Vec2{1, 1}}) {
        // Crate centres lie 0.31 from the middle and crates are 0.58 wide, so each spans 0.02 to
        // 0.6: a gap of 0.04 between neighbours, all within the pallet's half-width of 0.65.
        const Block crate =
            Block::standing(foot + raised(corner * 0.31f, 0.14f), {0.58f, rng.range(0.5f, 1.3f), 0.58f});
        sketch.shell.box(crate, paint(0xcfa46c, Surface::Plaster).darker(rng.range(0.85f, 1)));
    }
}

} // namespace content::town
