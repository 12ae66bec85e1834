/*
 * Holds the recipes for the town's places of work, along with the sheds, warehouses, offices and
 * props they are put together from. Each recipe paves its site first, then sets buildings and
 * props at fixed coordinates in the site's frame, where z grows from the road towards the back.
 * Positions depend on one another across calls: paint lies under canopies, signs hang on walls
 * built earlier and stacked props rest on those beneath. Recipes that scatter things draw from the
 * site's single random sequence, so the order of those calls affects the result.
 */
#include "content/town/sites/SiteModels.h"

namespace content::town {
namespace {

const Finish kForecourt = paint(0xbfbcb4, Surface::Concrete);
const Finish kYellowLine = paint(0xf6c830);

/// A workshop that can be ridden into, open over most of its front.
void addOpenShed(const Sketch& sketch, const Block& room, const Finish& wall, std::string_view name) {
    // Leaves a pier 1.2 wide at each side and 1.6 of wall above the opening. A room 13 wide and
    // 5.2 high gets an opening 10.6 wide and 3.6 high.
    addRoom(sketch, room, {room.min.x + 1.2f, room.max.x - 1.2f}, room.max.y - 1.6f, wall,
            paint(0xdcd8cc, Surface::Concrete));
    // The 0.2 equals the wall thickness that addRoom adds outside the room, so roof and sign sit
    // on the outer faces. Change the two together.
    addGableRoof(sketch, room.grown(0.2f), room.size().x * 0.12f, kRoofSheet, wall);
    Wall(sketch, room.grown(0.2f), Side::Front)
        .sign(0, room.max.y - 1.45f, {room.size().x * 0.6f, 1.35f}, signFor(name));
    // The fittings are placed from the back wall and the side walls, which keeps the middle free
    // to ride into, whatever the room's size.
    const float back = room.max.z;
    addWorkbench(sketch.at({room.min.x + 2, 0, back - 0.5f}));
    sketch.solid({{room.max.x - 4.4f, 0, back - 0.5f}, {room.max.x - 0.4f, 2.2f, back}}, {Surface::Shelves});
    sketch.detail.panel({room.min.x + 0.8f, 1.3f}, {room.min.x + 3.4f, 2.7f}, back - 0.04f, {Surface::BikePoster});
    addTyreStack(sketch, {room.min.x + 0.6f, 0, back - 2}, 5);
    addTyreStack(sketch, {room.max.x - 0.6f, 0, back - 2.5f}, 3);
}

/// A warehouse with a row of loading doors.
void addWarehouse(const Sketch& sketch, const Block& body, const Finish& cladding, std::string_view name) {
    // The name's sign also gives the shutters their colour, so the doors match the lettering
    // board.
    const Sign sign = signFor(name);
    addBody(sketch, body, cladding);
    addGableRoof(sketch, body, body.size().x * 0.09f, kRoofSheet, cladding);
    const Wall front(sketch, body, Side::Front);
    front.patch({-front.width / 2, 0}, {front.width / 2, 1.2f}, kBareConcrete);
    for (const float x : front.bays(7)) {
        front.door(x, {4, 3.9f}, {Surface::Shutter, sign.background});
    }
    // The heights stack up the front: doors end at 3.9, the ledge is at 4.3 and the sign goes from
    // 5 to 7.2. A body lower than that would leave the sign standing above its wall.
    front.ledge(4.3f, 0.2f, 2.2f, kWhiteTrim);
    front.sign(0, 5, {12, 2.2f}, sign);
    for (const Side side : {Side::Left, Side::Right}) {
        Wall(sketch, body, side).windows(1, 4.5f, {3, 0.9f}, {Surface::BarredWindow});
    }
}

void addFuelPump(const Sketch& sketch) {
    sketch.solid(Block::standing({}, {1.2f, 0.16f, 3.4f}), kYellowLine);
    const Block pump = Block::standing({0, 0.16f, 0}, {0.55f, 1.9f, 1.1f});
    sketch.solid(pump, paint(0x1c8446));
    // Both faces are drawn in their own wall's frame, so one set of offsets serves either side.
    // The two rods form the hose, hanging from the top to 0.4 and coming back up to 1.05.
    for (const Side side : {Side::Left, Side::Right}) {
        const Wall face(sketch, pump, side);
        face.patch({-0.45f, 0.2f}, {0.45f, 1.8f}, {Surface::Machine});
        face.sketch.detail.rod({0.5f, 1.8f, -0.05f}, {0.62f, 0.4f, -0.15f}, 0.025f, kDarkMetal);
        face.sketch.detail.rod({0.62f, 0.4f, -0.15f}, {0.4f, 1.05f, -0.08f}, 0.025f, kDarkMetal);
    }
}

/// What is left of a car.
void addWreck(const Sketch& sketch, Rng& rng) {
    // Mixes a random paint 60 per cent of the way to rust, so wrecks differ but all look
    // weathered. It draws from the caller's rng.
    const Finish rust{Surface::Stone, lerp(accentPaint(rng), Color::hex(0x8c5434), 0.6f)};
    sketch.solid({{-0.85f, 0.1f, -2}, {0.85f, 0.7f, 2}}, rust);
    sketch.shell.slab({{-0.7f, 1.15f, -1.1f}, {0.7f, 1.2f, 0.3f}}, rust);
    // The pillars lean inwards, from 0.75 at the body to 0.675 at the top, and end at 1.17, inside
    // the roof panel's thickness of 1.15 to 1.2.
    for (const float x : {-0.75f, 0.75f}) {
        sketch.shell.rod({x, 0.7f, 0.9f}, {x * 0.9f, 1.17f, 0.3f}, 0.05f, rust);
        sketch.shell.rod({x, 0.7f, -1.5f}, {x * 0.9f, 1.17f, -1.1f}, 0.07f, rust);
    }
    // A dark sheet 0.01 above the body's top makes the solid block look like an open cabin.
    sketch.shell.floor({-0.7f, -1.4f}, {0.7f, 0.8f}, 0.71f, kDarkMetal);
}

/// The low steel deck that the bike rides up onto, with the slot the roller shows through and the chock that stops
/// the front tyre. The deck collides whole, so that a wheel rolls over the slot.
void addDynoDeck(const Sketch& sketch) {
    const Finish plate = paint(0x5f656c);
    const float h = DynoRig::kDeckHeight;
    const float slot = DynoRig::kRoller.z;
    // Leaves 0.04 free at each end of the roller, so the slot is 1.38 wide.
    const float half = DynoRig::kRollerLength / 2 + 0.04f;
    const float edge = 0.82f;
    // Runs from z = -1.9 to 1.85 in the deck's frame without a break, while the plates below are
    // drawn round the slot.
    sketch.collide({{-edge, 0, slot - 1.1f}, {edge, h, DynoRig::kChock + 0.9f}});
    // The front and back plates stop 0.27 either side of the roller's axis. That is more than its
    // radius of 0.2166, so the roller can turn without touching them.
    sketch.shell.box({{-edge, 0, slot - 1.1f}, {edge, h, slot - 0.27f}}, plate);
    sketch.shell.box({{-edge, 0, slot + 0.27f}, {edge, h, DynoRig::kChock + 0.9f}}, plate);
    for (const float side : {-1.f, 1.f}) {
        // Narrow pieces from 0.69 to 0.82 on each side close the ends of the slot.
        sketch.shell.box({{side < 0 ? -edge : half, 0, slot - 0.27f}, {side < 0 ? -half : edge, h, slot + 0.27f}},
                         plate);
        // Yellow edges, where a boot might catch.
        sketch.detail.box({{side * edge - 0.03f, h, slot - 1.1f}, {side * edge + 0.03f, h + 0.004f, slot + 2.6f}},
                          kYellowLine);
    }
    // A ramp up to the deck for the rear wheel.
    sketch.detail.face(
        {{-0.6f, 0, slot - 1.45f}, {-0.6f, h, slot - 1.1f}, {0.6f, h, slot - 1.1f}, {0.6f, 0, slot - 1.45f}},
        plate.darker(0.9f));
    // The chock: a cradle of two plates and a hoop.
    const float chock = DynoRig::kChock;
    // The plates begin at kChock, so moving that constant shifts the cradle, its collision block
    // and the end of the deck together.
    for (const float x : {-0.1f, 0.1f}) {
        sketch.shell.slab({{x - 0.012f, h, chock}, {x + 0.012f, h + 0.42f, chock + 0.42f}}, paint(0xd8412a));
    }
    sketch.detail.rod({-0.1f, h + 0.42f, chock + 0.05f}, {0.1f, h + 0.42f, chock + 0.05f}, 0.02f, kSteel);
    sketch.detail.rod({-0.1f, h + 0.1f, chock + 0.4f}, {0.1f, h + 0.1f, chock + 0.4f}, 0.02f, kSteel);
    sketch.collide({{-0.12f, h, chock}, {0.12f, h + 0.42f, chock + 0.42f}});
    // Tie-down rings at the deck's corners.
    for (const float x : {-0.7f, 0.7f}) {
        for (const float z : {slot - 0.9f, chock + 0.6f}) {
            sketch.detail.box(Block::standing({x, h, z}, {0.08f, 0.03f, 0.08f}), kDarkMetal);
        }
    }
}

} // namespace

// The glazing ends at 2.7 and the sign starts at 2.95, reaching 4.15. The body should be about
// that high, as the callers' 4.1 is, for the sign to cover the top of the front.
void addOffice(const Sketch& sketch, const Block& body, const Finish& wall, std::string_view name) {
    addBody(sketch, body, wall);
    addFlatRoof(sketch, body, wall);
    const Sign sign = signFor(name);
    const Wall front(sketch, body, Side::Front);
    front.patch({-front.width / 2 + 0.8f, 0}, {front.width / 2 - 0.8f, 2.7f}, {sign.interior, sign.background});
    front.sign(0, 2.95f, {front.width, 1.2f}, sign);
    for (const Side side : {Side::Left, Side::Right}) {
        Wall(sketch, body, side).windows(0, 3.5f, {1.6f, 1.1f}, {Surface::SlidingWindow});
    }
}

void addParkingBays(const SiteWork& work, Vec2 corner, int bays, Vec2 size) {
    for (int bay = 0; bay < bays; ++bay) {
        const Vec2 min = corner + Vec2{size.x * static_cast<float>(bay), 0};
        // The extra 0.14 is the line width used by paintOutline, so neighbouring bays share one
        // line. With bays 3.2 wide from x = 6, the first ends at 9.34 and the second starts at
        // 9.2, and both paint the strip between. If the line width changes, this must follow.
        work.paintOutline(min, min + size + Vec2{0.14f, 0}, kYellowLine);
    }
}

void modelPetrolStation(SiteWork& work) {
    const Sketch& sketch = work.sketch;
    const Block canopy{{7.5f, 5, 4.5f}, {22, 6.1f, 17}};
    work.pave(kForecourt);
    addCanopy(sketch, canopy, paint(0x1c8446), kWhiteTrim);
    for (const Side side : {Side::Front, Side::Left, Side::Right}) {
        Wall(sketch, canopy, side).sign(0, 0.05f, {6, 1}, signFor("Posto Farol"));
    }
    // Both pumps stand near the middle of the canopy's depth, 5.5 apart, which leaves lanes
    // between and beside them under the roof.
    addFuelPump(sketch.at({12, 0, 10.7f}));
    addFuelPump(sketch.at({17.5f, 0, 10.7f}));
    addOpenShed(sketch, {{-6.5f, 0, 19}, {6.5f, 5.2f, 29}}, paint(0x3a3d44, Surface::Corrugated), "Vadarez");
    work.paintOutline({-2, 8.6f}, {2, 13.6f}, kYellowLine);
    addOffice(sketch, {{-22, 0, 17.2f}, {-8.5f, 4.1f, 29}}, kWhiteTrim, "Conveniência");
    addSignpost(sketch, {-19.5f, 0, 3}, 5, 5.5f, signFor("Posto Farol"));
    addGardenWall(sketch, {-work.half(), 30.8f}, {work.half(), 30.8f}, 2.2f, kWhiteTrim);
    // The lawn is only paint on the paved floor. The palms are placed within its rectangle by
    // hand, so they have to move with it.
    work.paintFloor({9, 22}, {22.5f, 30.5f}, kLawn);
    work.plant(Species::Palm, 13, 26, 1);
    work.plant(Species::Palm, 19, 25, 0.85f);
}

void modelChopShop(SiteWork& work) {
    // Shared by the marked spot on the floor and the workbench behind it, so that both move
    // together.
    constexpr float kBenchZ = 17.54f;
    const Sketch& sketch = work.sketch;
    work.pave(paint(0xa89880, Surface::Concrete));
    work.wallIn(11, {-2.5f, 2.5f}, 2.6f, {Surface::Brick});
    addGardenWall(sketch, {-5.5f, 11.2f}, {-5.5f, 31.7f}, 2.6f, kBareConcrete);
    // This thin block repeats the line of the front wall at z = 11, left of the gap, to give the
    // sign a surface to hang on. It has to follow the front line and gap passed to wallIn above,
    // and so does the block for the mural on the right.
    const Wall street(sketch, {{-11.8f, 0, 10.9f}, {-2.5f, 2.6f, 11.1f}}, Side::Front);
    street.sign(0, 1.2f, {4.6f, 1.1f}, signFor("Ferro-velho"));
    Wall(sketch, {{2.5f, 0, 10.9f}, {11.8f, 2.6f, 11.1f}}, Side::Front)
        .patch({-2, 0.3f}, {2, 2.3f}, {Surface::TagMural});
    addCanopy(sketch, {{-5.2f, 3.8f, 14}, {5.2f, 3.92f, 25}}, paint(0xa87850, Surface::Corrugated), kSteel);
    // The spot itself stays clear for the bike being stripped.
    work.paintFloor({-1.2f, kBenchZ - 1.8f}, {1.2f, kBenchZ + 1.8f}, paint(0x5c564e, Surface::Concrete));
    // Turned by 270 so that the bench's back is towards the dividing wall at x = -5.5.
    addWorkbench(sketch.at({-4.9f, 0, kBenchZ + 2.5f}, 270));
    addWreck(sketch.at({9, 0, 17}, 8), work.rng);
    addWreck(sketch.at({8.5f, 0, 27}, -20), work.rng);
    addWreck(sketch.at({0, 0, 29}, 80), work.rng);
    // The fourth wreck lies on the third: its body starts 0.1 above its origin, so at 1.1 it rests
    // at 1.2, the top of the lower roof panel.
    addWreck(sketch.at({0.2f, 1.1f, 29}, 97), work.rng);
    for (const float z : {13.f, 21.6f, 22.4f}) {
        // The last two stacks are 0.8 apart in z, just more than a tyre's width of 0.7, so they
        // stand close without merging.
        addTyreStack(sketch, {7, 0, z}, work.rng.rangeInt(2, 7));
    }
}

void modelDynoShed(SiteWork& work) {
    work.pave(kForecourt);
    addOpenShed(work.sketch, {{-6.5f, 0, 6}, {6.5f, 5.2f, 18}}, paint(0xc8ccd0, Surface::Corrugated), "Dinamômetro");
    // The dark floor lies 0.2 inside the yellow outline on every side.
    work.paintFloor({-1.1f, 9.8f}, {1.1f, 14.4f}, paint(0x55585c, Surface::Ceramic));
    work.paintOutline({-1.3f, 9.6f}, {1.3f, 14.6f}, kYellowLine);
    // Dark under the roller, as a pit would be.
    work.paintFloor({-0.7f, 12 + DynoRig::kRoller.z - 0.27f}, {0.7f, 12 + DynoRig::kRoller.z + 0.27f}, paint(0x18191b),
                    2);
    // The deck's origin at z = 12 must match the 12 used for the dark strip above, or the strip
    // would no longer lie under the slot.
    addDynoDeck(work.sketch.at({0, 0, 12}));
}

void modelCarWash(SiteWork& work) {
    const Sketch& sketch = work.sketch;
    const Finish blue = paint(0x2c9cd8);
    // The bay stands forward under its canopy, so that a customer can turn round behind it and leave on the open
    // side, past the office.
    const Block roof{{-10, 3.8f, 8.5f}, {0, 4.7f, 18}};
    work.pave(kForecourt);
    addCanopy(sketch, roof, blue, kWhiteTrim);
    Wall(sketch, roof, Side::Front).sign(0, 0, {6, 1.2f}, signFor("Lava-rápido"));
    work.paintFloor({-9, 9}, {-1, 17.5f}, paint(0x8cb8d0, Surface::Ceramic));
    // The gap reaches from -12 to 12, so the front line is reduced to what lies beyond it at the
    // sides. The wall begins behind the office, whose back is at 22.3.
    work.wallIn(23.6f, {-12, 12}, 2.4f, paint(0x9ccbe6, Surface::Ceramic));
    addOffice(sketch, {{5, 0, 15}, {12.4f, 4.1f, 22.3f}}, kWhiteTrim, "Lava-rápido");
    addWaterTank(sketch, {-11.4f, 0, 20.5f});
}

void modelFreightDepot(SiteWork& work) {
    work.pave(kForecourt);
    // The fence, warehouse front, containers and crates take their places from DepotYard, so
    // changes to the layout belong there.
    work.fenceIn(DepotYard::kYard, Cutout::ChainLink, Color::grey(0.8f));
    addWarehouse(work.sketch, {{-21, 0, DepotYard::kWarehouseFront}, {21, 7.5f, 41}},
                 paint(0xd8dce0, Surface::Corrugated), "Transportadora");
    // Three bays of 4.5 take up 13.5, so starting at -6.75 centres the row on the site.
    addParkingBays(work, {-6.75f, 11}, 3, {4.5f, 11});
    // Indexed together with kContainerXs, so it needs at least as many colours as there are
    // containers.
    constexpr uint32_t kColors[] = {0xc8502c, 0x2a62b0, 0x1f8a5a};
    for (size_t i = 0; i < std::size(DepotYard::kContainerXs); ++i) {
        work.sketch.solid(
            Block::standing({DepotYard::kContainerXs[i], 0, DepotYard::kContainerZ}, DepotYard::kContainer),
            paint(kColors[i], Surface::Corrugated));
    }
    addCrates(work.sketch, DepotYard::kCrates, work.rng);
}

void modelParcelWarehouse(SiteWork& work) {
    work.pave(kForecourt);
    addWarehouse(work.sketch, {{-20, 0, 18}, {20, 7.5f, 35}}, paint(0xf4d460, Surface::Corrugated), "Encomendas");
    addParkingBays(work, {6, 8}, 4, {3.2f, 6.5f});
    // The pallets are 1.3 deep and centred at 16.6, so they end at 17.25, clear of the warehouse
    // front at 18. The closest pair is 1.7 apart, which leaves 0.4 between them.
    for (const float x : {-16.f, -14.3f, -8.f, 4.f}) {
        addCrates(work.sketch, {x, 0, 16.6f}, work.rng);
    }
}

void modelFruitStall(SiteWork& work) {
    constexpr uint32_t kFruit[] = {0xf08c1c, 0xf4d434, 0xd8342c, 0x6cb038, 0x2c7c3c, 0xe8742c};
    const Sketch& sketch = work.sketch;
    const Block roof{{-4.2f, 2.6f, 4.2f}, {4.2f, 2.66f, 8.6f}};
    work.pave(paint(0xd4cab8, Surface::Cobbles));
    addCanopy(sketch, roof, kTimber, kTimber);
    addHipRoof(sketch, roof, 0.4f, paint(0x1f9a52, Surface::Stripes));
    Wall(sketch, roof.grown(0.45f), Side::Front).sign(0, 0.1f, {3.6f, 0.8f}, signFor("Frutas Frescas"));
    sketch.solid({{-3.7f, 0, 4.8f}, {3.7f, 0.8f, 6}}, kTimber);
    // Six trays at steps of 1.2 run from -3 to 3. Each is 1.08 wide, so the outermost edges lie at
    // 3.54, within the counter's 3.7.
    float x = -3;
    for (const uint32_t fruit : kFruit) {
        sketch.shell.box(Block::standing({x, 0.8f, 5.35f}, {1.08f, 0.14f, 0.95f}), kTimber.darker(1.25f));
        for (int piece = 0; piece < 14; ++piece) {
            // The braces fix the order in which x, y and z are drawn from rng; a plain function
            // call would leave it to the compiler. The lowest pieces sit partly sunk in the tray,
            // whose top is at 0.94, so the pile looks full.
            const Vec3 at{x + work.rng.range(-0.4f, 0.4f), work.rng.range(0.98f, 1.1f), work.rng.range(5, 5.7f)};
            sketch.detail.blob(at, Vec3::one() * 0.11f, 5, 3, paint(fruit), work.rng);
        }
        x += 1.2f;
    }
    addCrates(sketch, {5.6f, 0, 8}, work.rng);
}

void modelPowerCompany(SiteWork& work) {
    const Sketch& sketch = work.sketch;
    work.pave(kForecourt);
    addOffice(sketch, {{-20, 0, 12}, {-4, 4.1f, 26}}, kWhiteTrim, "Luz do Litoral");
    // Two bays of 3 fill the strip from -2.5 to 3.5, between the office's side at -4 and the fence
    // at 5.
    addParkingBays(work, {-2.5f, 12}, 2, {3, 6});
    // Listed in order round the yard, so each fence run joins a corner to the next and the modulo
    // closes the last run. Entries 0 and 2 are opposite corners, which is what paintFloor needs.
    const Vec2 corners[] = {{5, 8}, {21.5f, 8}, {21.5f, 29}, {5, 29}};
    work.paintFloor(corners[0], corners[2], paint(0xa09c94, Surface::Ground));
    for (size_t i = 0; i < 4; ++i) {
        addFence(sketch, corners[i], corners[(i + 1) % 4], 2.4f, Cutout::ChainLink, Color::grey(0.8f));
    }
    for (const float x : {9.5f, 17.f}) {
        sketch.solid(Block::standing({x, 0, 14}, {3, 2.4f, 2}), paint(0x8c9c98, Surface::Corrugated));
        for (const float offset : {-1.f, 0.f, 1.f}) {
            sketch.shell.lathe({x + offset, 2.4f, 14}, {{0.16f, 0}, {0.09f, 0.3f}, {0.16f, 0.5f}, {0, 1.1f}}, 6,
                               paint(0x8c5434));
            // Each wire starts at 3.4, just below its insulator's tip at 3.5, and climbs to the
            // crossbeam's height and depth, 9 and 23.
            sketch.detail.rod({x + offset, 3.4f, 14}, {x + offset, 9, 23}, 0.02f, kDarkMetal);
        }
    }
    for (const float x : {6.5f, 20.f}) {
        // One truss panel repeated at quarter turns makes a mast with four sides.
        for (const float turn : {0.f, 90.f, 180.f, 270.f}) {
            sketch.at({x, 0, 23}, turn)
                .shell.screen({0.5f, 0, 0.5f}, {0.5f, 10, 0.5f}, {-1, 0, 0}, 1.2f, Cutout::Truss, kSteel.tint);
        }
    }
    // The beam runs from 7 to 19.5, between the facing sides of the masts, which stand 0.5 out
    // from their centres at 6.5 and 20.
    sketch.shell.screen({7, 9, 23}, {19.5f, 9, 23}, {0, 1, 0}, 1.2f, Cutout::Truss, kSteel.tint);
}

} // namespace content::town
