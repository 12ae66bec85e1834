/*
 * Models the player's house, the mansion and a lone garage with their furniture, and places the
 * things there that are objects of their own. Furniture is built in a local frame and set by a
 * position and a turn; a site's front placement then takes site coordinates to the world. The
 * wardrobe table serves both the collision boxes in the models and `wardrobeSpots`. The mansion's
 * door positions likewise shape the gaps in its walls and the leaves from `mansionDoors`, so a
 * change to either moves both sides together.
 */
#include "content/town/TownPlan.h"
#include "content/town/model/PlantModels.h"
#include "content/town/sites/SiteModels.h"

namespace content::town {
namespace {

const Finish kFloorboards = paint(0xc49868, Surface::Planks);
const Finish kMarble = paint(0xf4efe4, Surface::Ceramic);

// In the mansion's frame.
constexpr Block kMansionHall{MansionGrounds::kHallMin, MansionGrounds::kHallMax};
// Middle of the front doorway, in site coordinates. The wall around it and the sliding leaves both
// take it from here.
constexpr float kMansionYardDoorX = -2;
constexpr float kMansionPoolDoorX = -5.9f;

// Furniture faces -z, with its back at z = 0.

void addSofa(const Sketch& sketch, Color color) {
    // The base is the one solid part; cushions, back and arms are detail on top of it. The two
    // halves mirror each other, with 3 cm between the seat cushions.
    const Finish cloth{Surface::Plaster, color};
    sketch.solid({{-1.05f, 0.05f, -0.85f}, {1.05f, 0.32f, 0}}, cloth.darker(0.85f));
    for (const float side : {-1.f, 1.f}) {
        sketch.detail.box(Block::standing({side * 0.44f, 0.32f, -0.53f}, {0.85f, 0.14f, 0.68f}), cloth);
        sketch.detail.box(Block::standing({side * 0.44f, 0.32f, -0.12f}, {0.85f, 0.55f, 0.22f}), cloth);
        sketch.detail.box(Block::standing({side * 0.99f, 0.32f, -0.44f}, {0.2f, 0.3f, 0.86f}), cloth.darker(0.92f));
    }
}

void addBed(const Sketch& sketch, Color blanket) {
    sketch.solid({{-0.8f, 0, -2.05f}, {0.8f, 0.3f, 0}}, kTimber);
    sketch.detail.box({{-0.82f, 0, -0.07f}, {0.82f, 1, 0.01f}}, kTimber);
    sketch.detail.box({{-0.76f, 0.3f, -2}, {0.76f, 0.48f, -0.08f}}, kWhiteTrim);
    // The blanket is 3 cm larger than the mattress at the sides and on top, so the two surfaces
    // never coincide. It stops at z = -0.7 to leave the pillow end bare.
    sketch.detail.box({{-0.79f, 0.26f, -2.03f}, {0.79f, 0.51f, -0.7f}}, {Surface::Stripes, blanket});
    sketch.detail.box({{-0.55f, 0.48f, -0.55f}, {0.55f, 0.6f, -0.15f}}, kWhiteTrim);
}

// Where the wardrobes stand, in their site's frame. The furniture itself is an object of its own (`addWardrobes`).
struct WardrobeSpot {
    SiteKind site;
    Vec3 at;
    float turn;
};
// The order matters: the house's model uses entry 0 and the mansion's entry 1, and `wardrobeSpots`
// returns them in the same order.
constexpr std::array kWardrobes{WardrobeSpot{SiteKind::PlayerHouse, {-4.2f, 0, 11.8f}, 0},
                                WardrobeSpot{SiteKind::Mansion, {2.8f, 0, 35.86f}, 270}};

/// The player walks round it, and the camera stays out of it.
void addWardrobe(const Sketch& sketch) {
    sketch.collide({{-0.78f, 0, -0.62f}, {0.78f, 2.05f, 0}});
}

void addTelevision(const Sketch& sketch) {
    sketch.solid({{-0.8f, 0, -0.4f}, {0.8f, 0.5f, 0}}, kTimber);
    sketch.detail.slab({{-0.6f, 0.55f, -0.2f}, {0.6f, 1.25f, -0.15f}}, kDarkMetal);
    // The picture floats 1 cm in front of the set, as two surfaces in one plane would flicker.
    sketch.detail.panel({-0.56f, 0.59f}, {0.56f, 1.21f}, -0.21f, {Surface::SunMural});
}

void addPainting(const Sketch& sketch, Vec2 size, Surface picture) {
    const Block frame = Block::standing({0, 1.45f, -0.03f}, {size.x, size.y, 0.06f});
    sketch.detail.slab(frame, kTimber);
    // Inset by 6 cm on each side, which leaves the frame showing as a border, and 1 cm in front of
    // it.
    sketch.detail.panel(frame.min.xy() + Vec2{0.06f, 0.06f}, frame.max.xy() - Vec2{0.06f, 0.06f}, -0.07f, {picture});
}

void addKitchen(const Sketch& sketch) {
    sketch.solid({{-1.2f, 0, -0.58f}, {0.7f, 0.85f, 0}}, paint(0xe8e4d8, Surface::WoodenDoor));
    sketch.detail.box({{-1.22f, 0.85f, -0.62f}, {0.72f, 0.9f, 0}}, paint(0x55585c, Surface::Asphalt));
    sketch.detail.panel({-1.2f, 0.9f}, {0.7f, 1.6f}, -0.04f, paint(0x9ccbe6, Surface::Ceramic));
    sketch.solid({{0.78f, 0, -0.66f}, {1.46f, 1.75f, 0}}, paint(0xf4f6f8));
}

/// A window seen from both sides of a room's wall.
void addThroughWindow(const Wall& outside, float x, float sill, Vec2 size, const Finish& finish) {
    outside.window(x, sill, size, finish);
    // The inner pane sits 0.2 m further in, turned to face the room and 4 cm proud of the wall.
    // That depth is the thickness of the walls, so a wall of another thickness would bury the pane
    // or leave it hanging.
    outside.sketch.at({x, sill, 0.2f}, 180).detail.panel({-size.x / 2, 0}, {size.x / 2, size.y}, -0.04f, finish);
}

// Builds the hall's shell out of separate wall pieces, so that both doorways are real gaps to walk
// through, then lays the floors and furnishes it.
void addMansionHall(SiteWork& work) {
    const Sketch& sketch = work.sketch;
    const Block& hall = kMansionHall;
    const Finish stone = paint(0xe0d2b4, Surface::Stone);
    // The gap is 5 cm narrower on each side than the two leaves together, so the closed leaves
    // overlap the wall.
    const float doorHalf = kDoorLeafSize.x - 0.05f;
    // Each pass makes one long wall: a piece on either side of the door and a lintel above it. The
    // back wall starts 0.2 m before the hall's edge, so its thickness lies inside.
    for (const auto& [z, doorX] : {std::pair{hall.min.z, kMansionYardDoorX}, {hall.max.z - 0.2f, kMansionPoolDoorX}}) {
        sketch.solid({{hall.min.x, 0, z}, {doorX - doorHalf, hall.max.y, z + 0.2f}}, kWhiteTrim);
        sketch.solid({{doorX + doorHalf, 0, z}, {hall.max.x, hall.max.y, z + 0.2f}}, kWhiteTrim);
        sketch.shell.slab({{doorX - doorHalf, kDoorLeafSize.y, z}, {doorX + doorHalf, hall.max.y, z + 0.2f}},
                          kWhiteTrim);
    }
    for (const float x : {hall.min.x, hall.max.x - 0.2f}) {
        // The side walls are shortened by 0.2 m at both ends to fit between the front and back
        // ones without overlapping them.
        sketch.solid({{x, 0, hall.min.z + 0.2f}, {x + 0.2f, hall.max.y, hall.max.z - 0.2f}}, stone);
    }
    // From afar a plain box with a facade stands in for all the wall pieces and windows.
    sketch.distant.walls(hall, {Surface::BalconyFacade});
    const Finish glazing{Surface::SlidingWindow};
    // Positions run along each wall from its middle, as seen from outside. They are chosen to keep
    // the panes clear of the doorways, so moving a door means checking these too.
    for (const float x : {-8.f, -4.4f, -0.8f}) {
        addThroughWindow(Wall(sketch, hall, Side::Back), x, 0.3f, {3.2f, 2.6f}, glazing);
    }
    for (const float x : {-8.4f, 3.f, 7.6f}) {
        addThroughWindow(Wall(sketch, hall, Side::Front), x, 0.9f, {3, 1.9f}, glazing);
    }
    for (const Side side : {Side::Left, Side::Right}) {
        for (const float x : {-8.f, -2.7f, 2.7f, 8.f}) {
            addThroughWindow(Wall(sketch, hall, side), x, 0.3f, {3.4f, 2.6f}, glazing);
        }
    }

    work.paintFloor(hall.min.xz(), hall.max.xz(), kMarble, 2);
    // This floor and the next lie within the marble and pass 3 where it passes 2.
    work.paintFloor({1.2f, 31.2f}, {11.8f, 39}, kFloorboards, 3);
    work.paintFloor({1, 45}, {8, 51}, paint(0x9c3c3c, Surface::Ground), 3);
    // Two partitions close off the bedroom. The second begins at z = 33.5, and the space in front
    // of it is the way in.
    sketch.solid({{2.8f, 0, 39}, {11.8f, hall.max.y, 39.2f}}, kWhiteTrim);
    sketch.solid({{2.6f, 0, 33.5f}, {2.8f, hall.max.y, 39.2f}}, kWhiteTrim);
    addWardrobe(sketch.at(kWardrobes[1].at, kWardrobes[1].turn));
    addBed(sketch.at({8.5f, 0, 39}), Color::hex(0x1c8c9c));
    // This and the next painting hang on opposite faces of the same 0.2 m partition, at z = 39 and
    // 39.2, the second turned to face the other room.
    addPainting(sketch.at({8.5f, 0, 39}), {2.2f, 1.2f}, Surface::WaveMural);
    addPainting(sketch.at({7, 0, 39.2f}, 180), {3, 1.7f}, Surface::SunMural);
    for (const Vec2 spot : {Vec2{7, 35}, Vec2{5, 47}, Vec2{-5, 38}, Vec2{-5, 48}}) {
        addCeilingLamp(sketch, raised(spot, hall.max.y));
    }
    for (const Vec2 spot : {Vec2{-9, 32.2f}, Vec2{11, 54}, Vec2{1.8f, 39}, Vec2{-9, 54}}) {
        sketch.detail.lathe(raised(spot, 0), {{0.25f, 0}, {0.38f, 0.6f}, {0, 0.58f}}, 8, paint(0xc8703c));
        // The plant starts 3 to 5 cm below the pot's filling, so its foot does not show.
        modelPlant(sketch.at(raised(spot, 0.55f)), Species::Bush, 0.45f, work.rng);
    }
    addTelevision(sketch.at({4.5f, 0, 44.4f}, 180));
    addSofa(sketch.at({4.5f, 0, 50}), Color::hex(0xf0e8d8));
    addSofa(sketch.at({7.8f, 0, 47.6f}, 90), Color::hex(0xf0e8d8));
    addKitchen(sketch.at({-9.8f, 0, 43}, 270));
    addTable(sketch.detail, {-6, 0, 42}, Color::white());
}

void addMansionUpstairs(const Sketch& sketch) {
    // The slab overhangs the hall by 1.6 m all round and rests on its top. The upper storey's
    // floor and the railing are derived from it, so they follow if the hall's height changes.
    const Block terrace = kMansionHall.grown(1.6f).between(kMansionHall.max.y, kMansionHall.max.y + 0.4f);
    const Block upstairs{{-8, terrace.max.y, 32}, {8, terrace.max.y + 3.3f, 50}};
    sketch.shell.slab(terrace, kWhiteTrim);
    sketch.distant.box(terrace, kWhiteTrim);
    sketch.collide(terrace);
    addBody(sketch, upstairs, paint(0xfaf0dc, Surface::Plaster));
    addHipRoof(sketch, upstairs, 1.3f, kClayTiles);
    for (const Side side : {Side::Front, Side::Right, Side::Back, Side::Left}) {
        Wall(sketch, upstairs, side).windows(0, 3.9f, {2.8f, 2.1f}, {Surface::SlidingWindow});
        const Wall edge(sketch, terrace.grown(-0.1f), side);
        // The railing starts at 0.4, the slab's thickness, and stands 0.1 m in from its edge.
        edge.sketch.shell.screen({-edge.width / 2, 0.4f, 0}, {edge.width / 2, 0.4f, 0}, {0, 1.1f, 0}, 1.8f,
                                 Cutout::Railing, Color::white());
    }
    for (const float z : MansionGrounds::kColumnZs) {
        for (const float x : MansionGrounds::kColumnXs) {
            sketch.shell.lathe({x, 0, z}, {{0.3f, 0}, {0.21f, 0.25f}, {0.18f, 3.45f}, {0.3f, 3.7f}}, 8, kWhiteTrim);
            // The collision box is as wide as the shaft at its narrowest, 2 x 0.18 m, so the
            // flared foot and head stick out of it.
            sketch.collide(Block::standing({x, 0, z}, {0.36f, 3.7f, 0.36f}));
        }
    }
}

void addPool(SiteWork& work) {
    const Block pool{{-1, 0, 61}, {17, 0.18f, 71}};
    work.paintFloor({-14, 55}, {22, 75}, paint(0xeadcc0, Surface::Paving));
    work.sketch.solid(pool.grown(0.5f), kMarble);
    for (const Pen& pen : {work.sketch.shell, work.sketch.distant}) {
        pen.floor(pool.min.xz(), pool.max.xz(), pool.max.y + 0.015f, {Surface::Water});
    }
    for (const float z : {63.f, 66.f, 69.f}) {
        const Pen lounger = work.sketch.at({-4.5f, 0, z}, 90).detail;
        lounger.box({{-0.35f, 0, -0.5f}, {0.35f, 0.3f, 0.9f}}, paint(0x2a86c8, Surface::Stripes));
        // The backrest is hinged at its lower edge: its slab runs from z = -0.7 to 0 in a frame
        // set at the seat's end and tilted by 35 degrees.
        lounger.at({{0, 0.26f, -0.5f}, Quat::euler(35, 0, 0)})
            .slab({{-0.35f, 0, -0.7f}, {0.35f, 0.06f, 0}}, paint(0x2a86c8, Surface::Stripes));
    }
    addParasol(work.sketch.shell, {-6, 0, 64.5f}, Color::hex(0x2a86c8));
    addParasol(work.sketch.shell, {-6, 0, 67.5f}, Color::hex(0x2a86c8));
}

} // namespace

void modelPlayerHouse(SiteWork& work) {
    const Sketch& sketch = work.sketch;
    const Finish wall = paint(0xf6cf62, Surface::Plaster);
    const Finish shutters = paint(0x2a72b8, Surface::ShutteredWindow);
    // The clear space inside. The walls lie outside it, 0.2 m thick, which is the depth
    // `addThroughWindow` counts on.
    const Block room{{-9, 0, 4.4f}, {0.6f, 3.2f, 15.6f}};
    const Block outer = room.grown(0.2f);
    const Vec2 doorway{-4.15f, -2.65f};
    work.pave(paint(0xd4cab8, Surface::Paving));
    addRoom(sketch, room, doorway, 2.4f, wall, paint(0xf8f0dc, Surface::Plaster));
    addHipRoof(sketch, outer, 0.8f, kClayTiles);
    work.paintFloor(room.min.xz(), room.max.xz(), paint(0xdca884, Surface::Ceramic));

    const Wall front(sketch, outer, Side::Front);
    // The wall's positions count from its middle, the doorway's from the site's. With the middle
    // at -4.2, the doorway from -4.15 to -2.65 becomes 0.05 to 1.55, and the stone base is split
    // there.
    const float middle = outer.centre().x;
    front.patch({-front.width / 2, 0}, {doorway.x - middle, 0.8f}, paint(0xd8ccb4, Surface::Stone));
    front.patch({doorway.y - middle, 0}, {front.width / 2, 0.8f}, paint(0xd8ccb4, Surface::Stone));
    for (const float x : {doorway.x, doorway.y}) {
        sketch.shell.box(Block::standing({x, 0, 4.3f}, {0.14f, 2.45f, 0.3f}), kWhiteTrim);
    }
    // The door stands open for good, flat against the inner face of the front wall beside the gap.
    sketch.shell.box({{doorway.y + 0.1f, 0.03f, 4.43f}, {doorway.y + 1.35f, 2.35f, 4.48f}},
                     paint(0x2a72b8, Surface::WoodenDoor));
    // The same two positions serve the front and the left wall, each counted from that wall's own
    // middle. On the front they also have to miss the doorway.
    for (const float x : {-2.6f, 3.2f}) {
        addThroughWindow(front, x, 1.05f, {1.9f, 1.25f}, shutters);
        addThroughWindow(Wall(sketch, outer, Side::Left), x, 1.05f, {1.7f, 1.2f}, shutters);
    }

    // The wardrobe stands against the bedroom's wall, an arm's length behind its marker.
    sketch.solid({{-9, 0, 11.8f}, {-2.2f, 3.14f, 11.95f}}, paint(0xa9d6bc, Surface::Plaster));
    addWardrobe(sketch.at(kWardrobes[0].at, kWardrobes[0].turn));
    addBed(sketch.at({-7.4f, 0, 11.8f}), Color::hex(0xc8382e));
    // A turn of 270 puts a piece's back to the wall on the low x side and 90 to the one on the
    // high side, so the sofa and the television face each other. Both stand 5 cm off their walls.
    addSofa(sketch.at({-8.95f, 0, 6.6f}, 270), Color::hex(0x3c78a8));
    addTelevision(sketch.at({0.55f, 0, 6.8f}, 90));
    addPainting(sketch.at({-7.4f, 0, 11.8f}), {1.3f, 0.8f}, Surface::WaveMural);
    addPainting(sketch.at({0.58f, 0, 9.6f}, 90), {1.5f, 0.9f}, Surface::BikePoster);
    addKitchen(sketch.at({-5, 0, 15.55f}));
    addTable(sketch.detail, {-1.2f, 0, 14}, Color::white());
    work.paintFloor({-7.6f, 5.4f}, {-5.2f, 7.8f}, paint(0xc85c3c, Surface::Stripes), 2);

    addGarage(sketch.at({6, 0, 6.5f}), wall);
    addWaterTank(sketch, {7.5f, 3.4f, 9});
    // The side walls stand just inside the plot's edges. The back wall is higher, 1.9 m against
    // 1.5 m.
    for (const float x : {-10.85f, 10.85f}) {
        addGardenWall(sketch, {x, 0.3f}, {x, 19.8f}, 1.5f, kWhiteTrim);
    }
    addGardenWall(sketch, {-10.7f, 19.85f}, {10.7f, 19.85f}, 1.9f, {Surface::Brick});
    work.paintFloor({-10.7f, 16.4f}, {10.7f, 19.7f}, kLawn);
    work.plant(Species::Bush, -9.6f, 2.9f, 0.7f);
    work.plant(Species::Palm, 1.5f, 2.6f, 0.7f);
    work.plant(Species::Broadleaf, 6, 16.5f, 1);
    work.plant(Species::Banana, -8, 18, 1);
}

// Lays the grounds first and then sets the hall, upper storey and pool on them. The yard, palms
// and columns come from `MansionGrounds`, so changes to those belong there.
void modelMansion(SiteWork& work) {
    const Sketch& sketch = work.sketch;
    const Finish drive = paint(0xd0c0a4, Surface::Cobbles);
    work.pave(kLawn, drive);
    work.paintFloor({2, 4}, {8.8f, 16}, drive);
    work.paintFloor({-6, 16}, {11, 31}, drive);
    work.paintFloor({-14, 28}, {-10, 55}, drive);
    addMansionHall(work);
    addMansionUpstairs(sketch);
    addPool(work);
    addCanopy(sketch, {{0.6f, 3.2f, 17}, {10.2f, 3.5f, 26}}, kTimber, kWhiteTrim);
    const FencedYard& yard = MansionGrounds::kYard;
    work.wallIn(yard.fence, yard.gate, yard.height, kWhiteTrim);
    // The posts are 0.6 m wide, so they span 1.8 to 2.4 and 8.4 to 9. The fences below end at
    // their outer faces, which leaves a 6 m opening for the drive; move them together.
    for (const float x : {2.1f, 8.7f}) {
        sketch.solid(Block::standing({x, 0, 9.85f}, {0.6f, 2.7f, 0.6f}), paint(0xe0d2b4, Surface::Stone));
    }
    addFence(sketch, {-work.half() + 0.2f, 10}, {1.8f, 10}, 2.3f, Cutout::Railing, kDarkMetal.tint);
    addFence(sketch, {9, 10}, {work.half() - 0.2f, 10}, 2.3f, Cutout::Railing, kDarkMetal.tint);
    for (const float z : MansionGrounds::kPalmZs) {
        work.plant(Species::Palm, -MansionGrounds::kPalmX, z, 0.85f);
        work.plant(Species::Palm, MansionGrounds::kPalmX, z, 0.85f);
        work.plant(Species::Bush, -17, z + 4, 1);
        work.plant(Species::Bush, 17, z + 4, 1);
    }
    work.plant(Species::Ipe, MansionGrounds::kIpe.x, MansionGrounds::kIpe.y, 0.9f);
}

// World placements in the table's order, the house first and then the mansion.
std::vector<Placement> wardrobeSpots(const TownPlan& plan) {
    std::vector<Placement> spots;
    for (const WardrobeSpot& spot : kWardrobes) spots.push_back(plan.site(spot.site).front.at(spot.at, spot.turn));
    return spots;
}

std::vector<DoorLeaf> mansionDoors(const TownPlan& plan) {
    const Placement& front = plan.site(SiteKind::Mansion).front;
    const auto leaf = [&](const char* name, float doorX, float z, float side) {
        // With a leaf of width w, its middle is w/2 from the door's middle when it covers its half
        // of the gap, and 1.5 w when slid aside by one width. `side` is -1 or 1 for the two leaves
        // of a pair.
        return DoorLeaf{name, front.at({doorX + side * kDoorLeafSize.x * 1.5f, 0, z}),
                        front.toWorld({doorX + side * kDoorLeafSize.x / 2, 0, z})};
    };
    // The leaves hang 0.12 m outside the hall's front and back faces, so they can slide along the
    // wall without cutting into it.
    return {leaf("Cube.132", kMansionPoolDoorX, kMansionHall.max.z + 0.12f, -1),
            leaf("Cube.127", kMansionPoolDoorX, kMansionHall.max.z + 0.12f, 1),
            leaf("Cube.112", kMansionYardDoorX, kMansionHall.min.z - 0.12f, -1),
            leaf("Cube.125", kMansionYardDoorX, kMansionHall.min.z - 0.12f, 1)};
}

void modelGarage(SiteWork& work) {
    work.pave(kBareConcrete);
    addGarage(work.sketch.at({0, 0, 8}), paint(0x8cb8dc, Surface::Plaster));
    // The block is there to give the sign a wall to sit on, with its front at z = 4.1 and its
    // middle at x = 0. The sign starts 5 cm above the block's 3 m top.
    Wall(work.sketch, {{-3, 0, 4.1f}, {3, 3, 5}}, Side::Front).sign(0, 3.05f, {3.6f, 0.8f}, signFor("Garagem"));
}

} // namespace content::town
