#include "content/town/buildings/Buildings.h"
#include "content/town/model/PlantModels.h"
#include "content/town/model/StreetLifeModels.h"

namespace content::town {
namespace {

constexpr uint32_t kTileColors[] = {0xd9713f, 0xe08a50, 0xc45c38, 0xb8674a, 0xd97c48, 0x8c6a5c};
// The off-white appears twice, which gives it two chances in seven.
constexpr uint32_t kColonialPaints[] = {0xf8f4e8, 0xf6c844, 0x64b0e0, 0xf09aa0, 0x7ccc9c, 0xf8f4e8, 0xf09450};
constexpr uint32_t kShackPaints[] = {0xf2c230, 0x38a8d8, 0xe8628c, 0x58bc6c, 0xf08030, 0xf0ece0, 0x30b8b0, 0xa878d0};
constexpr Vec2 kDoorSize{0.95f, 2.15f};

Finish roofTiles(Rng& rng) {
    return {Surface::RoofTiles, pickColor(rng, kTileColors)};
}

// Used for houses only; townhouses and shacks have storey heights of their own.
float storeysHigh(const Lot& lot) {
    return kStorey * static_cast<float>(lot.storeys);
}

/// The street wall of a house: a car gate on the right, and beside it a wall or railings.
void addHouseFront(const Sketch& sketch, float halfWidth, const Finish& wall, Color metal, Rng& rng) {
    constexpr float kLine = 0.2f;
    const float gateLeft = halfWidth - kHouseGateWidth - 0.4f;
    const bool railings = rng.chance(0.62f);
    const float height = railings ? rng.range(1.5f, 1.9f) : rng.range(1.7f, 2.1f);
    // Under railings the masonry is just a 0.65 base; otherwise it is the full height of the
    // boundary. It stops at gateLeft to leave the gateway open.
    addGardenWall(sketch, {-halfWidth, kLine}, {gateLeft, kLine}, railings ? 0.65f : height, wall);
    const Wall street(sketch, {{-halfWidth, 0, kLine - 0.1f}, {gateLeft, height, kLine}}, Side::Front);
    if (railings) {
        // The railings run the whole width and so close the gateway too, while a full wall needs
        // the separate gate panel below.
        addFence(sketch, {-halfWidth, kLine}, {halfWidth, kLine}, height, Cutout::Railing, metal);
    } else {
        const Block gate{{gateLeft, 0.03f, kLine - 0.03f}, {halfWidth, height - 0.1f, kLine + 0.03f}};
        sketch.solid(gate, {Surface::GarageDoor, metal});
        street.patch({-street.width / 2, 0}, {street.width / 2, 0.5f}, wall.darker(0.78f));
        // The mural takes the place of the side door, as both want the same short wall. Even the
        // lowest wall, 1.7, leaves the mural 1.25 of height, just over the 1.2 that addMural asks
        // for.
        if (rng.chance(0.12f)) {
            addMural(street, 0.2f, rng);
        } else {
            street.door(street.width / 2 - 1.1f, {0.9f, height - 0.15f}, {Surface::MetalDoor, metal});
        }
    }
    // The outer posts are 0.36 wide and centred 0.19 in, so they stay 0.01 within the given half
    // width.
    for (const float x : {-halfWidth + 0.19f, gateLeft, halfWidth - 0.19f}) {
        sketch.shell.box(Block::standing({x, 0, kLine}, {0.36f, height + 0.15f, 0.36f}), railings ? wall : kWhiteTrim);
    }
}

/// Galvanised, fibre-cement and painted sheets.
constexpr uint32_t kSheetColors[] = {0xa8aaa8, 0x9c9e98, 0xb04c3c, 0x4c7c9c, 0x5c8c5c, 0xb8b4a4};

// One draw picks the roof, and each limit is a running total: 38% hipped tiles, 24% gabled tiles,
// 10% gabled sheet, 12% sheet behind a parapet and 16% flat. The sheet colour is drawn whatever
// the style, but tile colours only in their own branches.
void addHouseRoof(const Sketch& sketch, const Block& body, const Finish& wall, Rng& rng) {
    const float style = rng.value();
    const Finish sheet{Surface::Corrugated, pickColor(rng, kSheetColors)};
    if (style < 0.38f) {
        addHipRoof(sketch, body, 0.55f, roofTiles(rng));
    } else if (style < 0.62f) {
        addGableRoof(sketch, body, body.size().x * 0.2f, roofTiles(rng), wall);
    } else if (style < 0.72f) {
        addGableRoof(sketch, body, body.size().x * 0.12f, sheet, wall);
    } else if (style < 0.84f) {
        addHiddenSheetRoof(sketch, body, wall.darker(0.92f), sheet);
    } else {
        addFlatRoof(sketch, body, wall.darker(0.92f));
        addWaterTank(sketch, body.centre().withY(body.max.y + 0.1f));
        addRooftopLife(sketch, body);
        addDish(sketch.detail, {body.min.x + 0.6f, body.max.y + 0.3f, body.min.z + 0.6f});
    }
}

Finish shackWall(Rng& rng) {
    const float pick = rng.value();
    if (pick < 0.48f) {
        return {Surface::Brick, Color::grey(rng.range(0.86f, 1))};
    }
    return pick < 0.55f ? kBareConcrete : Finish{Surface::Plaster, pickColor(rng, kShackPaints)};
}

/// Returns what its walls are made of.
Finish addShackStorey(const Sketch& sketch, const Lot& lot, const Block& body, Rng& rng) {
    const Finish finish = shackWall(rng);
    sketch.shell.walls(body, finish);
    // The edge of the floor slab, a band 0.2 high and 0.09 proud of the walls. Off the road it
    // goes to the detail pen, which modelShack throws away for unreachable lots.
    const Block slab = body.grown(0.09f).between(body.max.y - 0.2f, body.max.y);
    (lot.onRoad ? sketch.shell : sketch.detail).walls(slab, kBareConcrete);
    sketch.shell.floor(slab.min.xz(), slab.max.xz(), slab.max.y, kBareConcrete);
    // An upper storey can jut out over the one below, so its underside has to be closed.
    if (body.min.y > 0) {
        sketch.shell.ceiling(body.min.xz(), body.max.xz(), body.min.y, kBareConcrete);
    }

    const Finish window{pickOne(rng, {Surface::SlidingWindow, Surface::BarredWindow, Surface::ShutteredWindow}),
                        accentPaint(rng)};
    const Wall front(sketch, body, Side::Front);
    // An exact comparison works because the lowest storey starts at a literal 0.
    const bool ground = body.min.y == 0;
    // The door sits a quarter of the width to one side and the window at -doorX on the other, so
    // they cannot swap apart. Upstairs a second window stands where the door would be.
    const float doorX = front.width * (rng.chance(0.5f) ? 0.25f : -0.25f);
    if (ground) {
        front.patch({doorX - 0.45f, 0}, {doorX + 0.45f, 2.05f}, {Surface::MetalDoor, accentPaint(rng)}, 2);
    } else {
        front.patch({doorX - 0.5f, 1}, {doorX + 0.5f, 2}, window, 2);
    }
    front.patch({-doorX - 0.6f, 1}, {-doorX + 0.6f, 2}, window, 2);
    for (const Side side : {Side::Left, Side::Right, Side::Back}) {
        const Wall wall(sketch, body, side);
        // Murals are for ground-floor flanks by a road. When the earlier tests fail no number is
        // drawn for them, and the wall goes straight to the even chance of a window.
        if (ground && lot.onRoad && side != Side::Back && rng.chance(0.3f)) {
            addMural(wall, 0.3f, rng);
        } else if (rng.chance(0.5f)) {
            wall.patch({-0.5f, 1.1f}, {0.5f, 2}, window, 2);
        }
    }
    // The trimmings below are for roadside shacks; leaving here also skips their random draws.
    if (!lot.onRoad) {
        return finish;
    }
    if (finish.surface == Surface::Brick) {
        // Concrete corner posts, set 0.09 in with a half width of 0.115, show 0.025 outside the
        // brick. They are 0.2 shorter than the storey to end under the slab's edge.
        for (const float x : {body.min.x + 0.09f, body.max.x - 0.09f}) {
            sketch.detail.walls(
                Block::standing({x, body.min.y, body.min.z + 0.09f}, {0.23f, body.size().y - 0.2f, 0.23f}),
                kBareConcrete);
        }
    }
    if (ground && rng.chance(0.5f)) {
        // Drawn in the wall's own frame, where negative z points to the street. The sheet hinges
        // at 2.3, over the door's top at 2.05, and is tilted by 14 degrees.
        front.sketch.detail.at({{doorX, 2.3f, 0}, Quat::euler(-14, 0, 0)})
            .slab({{-0.9f, 0, -0.8f}, {0.9f, 0.04f, 0}}, kRoofSheet);
    } else if (!ground && rng.chance(0.3f)) {
        front.sketch.detail.screen({-1.4f, 0.1f, -0.3f}, {1.4f, 0.1f, -0.3f}, {0, 0.85f, 0}, 3, Cutout::Laundry,
                                   Color::white());
    }
    return finish;
}

/// The slab that waits for one more storey: column stubs, a tank and the washing.
void addOpenSlab(const Sketch& sketch, const Block& top, bool onRoad, Rng& rng) {
    const float y = top.max.y;
    // Inside braces the two draws happen from left to right; as plain function arguments their
    // order would be up to the compiler. The x range needs a slab at least 2 wide.
    addWaterTank(sketch, {top.min.x + rng.range(1, top.size().x - 1), y, top.min.z + rng.range(1, 2.5f)});
    sketch.distant.floor(top.min.xz(), top.max.xz(), y, kBareConcrete);
    const Finish rust = paint(0x7a4a30);
    for (const float x : {top.min.x + 0.15f, top.max.x - 0.15f}) {
        const Vec3 stub{x, y, top.min.z + 0.15f};
        sketch.detail.walls(Block::standing(stub, {0.22f, 1.5f, 0.22f}), kBareConcrete);
        // The rusting bars left standing out of it for the columns of the storey to come.
        const Vec3 foot = stub + Vec3{0.05f, 1.45f, 0.05f};
        // The bar starts 0.05 below the stub's top of 1.5, so it grows out of the concrete with no
        // gap.
        sketch.detail.tube(foot, foot + Vec3{0.08f, 0.7f, -0.05f}, 0.016f, 0.012f, 3, rust);
    }
    if (rng.chance(0.55f)) {
        // The washing hangs between the two stubs, from 0.6 to 1.5 above the slab, level with
        // their tops.
        sketch.shell.screen({top.min.x + 0.2f, y + 0.6f, top.min.z + 0.15f},
                            {top.max.x - 0.2f, y + 0.6f, top.min.z + 0.15f}, {0, 0.9f, 0}, 3, Cutout::Laundry,
                            Color::white());
    } else if (onRoad) {
        addDish(sketch.detail, {top.centre().x, y, top.min.z + 0.3f});
    }
}

} // namespace

void modelHouse(const Sketch& sketch, const Lot& lot, Rng& rng) {
    const float half = lot.width / 2 - 0.02f;
    // The upper limit keeps the carport roof, which reaches back to setback + 4, within
    // kCarportDepth.
    const float setback = rng.range(kHouseSetback, kCarportDepth - 4);
    const Finish wall{Surface::Plaster, housePaint(rng)};
    const Color accent = accentPaint(rng);
    const bool carport = lot.width > kCarportFrom;
    // A carport narrows the house on the right only, so the body is then off-centre in the lot.
    // The back wall always stays at least 1 short of the lot's end, whatever depth is drawn.
    const Block body{{-half + 0.9f, 0, setback},
                     {half - (carport ? kCarportWidth : 0.9f), storeysHigh(lot) + 0.1f,
                      std::min(setback + rng.range(8, 11), lot.depth - 1)}};
    addYard(sketch, {-half, 0}, {half, lot.depth},
            paint(pickOne(rng, {0xc98a68u, 0xd8d0c0u, 0xb8b4a8u}), Surface::Ceramic));
    addBody(sketch, body, wall);
    addHouseRoof(sketch, body, wall, rng);

    const Finish window{pickOne(rng, {Surface::SlidingWindow, Surface::ShutteredWindow, Surface::BarredWindow}),
                        accent};
    const Wall front(sketch, body, Side::Front, wall);
    front.patch({-front.width / 2, 0}, {front.width / 2, 0.75f}, wall.darker(0.8f));
    const std::vector<float> bays = front.bays(2.6f);
    for (const float x : bays) {
        // The last bay holds the door and the others windows, so a single bay is a door. Comparing
        // floats exactly is sound here, as both sides come from the same vector.
        if (x == bays.back()) {
            front.door(x, kDoorSize, {Surface::WoodenDoor, accent});
        } else {
            front.window(x, 1.05f, {1.5f, 1.15f}, window);
        }
    }
    // The bays above have filled the ground floor, so these rows begin one storey up.
    front.windows(1, 2.6f, {1.4f, 1.15f}, window);
    if (lot.storeys > 1 && rng.chance(0.6f)) {
        front.balcony(0, kStorey, front.width - 0.6f, Color::white());
    }
    for (const Side side : {Side::Left, Side::Right}) {
        const bool open = side == Side::Left ? lot.openLeft : lot.openRight;
        Wall(sketch, body, side, wall).windows(0, open ? 3 : 6, {1.4f, 1.15f}, window);
    }
    if (carport) {
        const Block roof{{body.max.x, 2.45f, setback - 1.5f}, {half - 0.25f, 2.6f, setback + 4}};
        sketch.shell.slab(roof, rng.chance(0.5f) ? kRoofSheet : kClayTiles);
        // One post at the outer front corner; the inner edge of the roof meets the house wall.
        sketch.detail.walls(Block::standing({roof.max.x - 0.2f, 0, roof.min.z + 0.2f}, {0.18f, 2.45f, 0.18f}),
                            kWhiteTrim);
    }

    // The nested chances come to 20% stone, 40% the wall's own colour and 40% white.
    const Finish boundary = rng.chance(0.2f) ? paint(0xd8ccb4, Surface::Stone) : rng.chance(0.5f) ? wall : kWhiteTrim;
    addHouseFront(sketch, half, boundary, rng.chance(0.5f) ? accent : Color::hex(0xf0f0ec), rng);
    // The side boundaries start at z 0.35, just inside the street posts from addHouseFront, which
    // reach back to 0.38, so no gap opens at the corner.
    for (const auto& [x, open] : {std::pair{-half + 0.1f, lot.openLeft}, {half - 0.1f, lot.openRight}}) {
        // On a corner the side shows to the street, so it gets railings; otherwise neighbours share one wall.
        if (open) {
            addGardenWall(sketch, {x, 0.35f}, {x, lot.depth}, 0.7f, wall.darker(0.85f));
            addFence(sketch, {x, 0.35f}, {x, lot.depth}, 1.8f, Cutout::Railing, accent);
        } else if (x < 0) {
            addGardenWall(sketch, {x, 0.35f}, {x, lot.depth}, 1.8f, boundary.darker(0.96f));
        }
    }
    sketch.solid({{-half + 0.21f, 0, lot.depth - 0.2f}, {half - 0.21f, 1.8f, lot.depth}}, {Surface::Brick});
    if (rng.chance(0.7f)) {
        // The small height of 0.03 keeps the lawn from sharing a plane with the yard.
        sketch.shell.floor({-half + 0.3f, 0.4f}, {half - 4.4f, setback - 0.6f}, 0.03f, kLawn);
        const Species species = pickOne(
            rng, {Species::Bush, Species::Bush, Species::Banana, Species::Palm, Species::Ipe, Species::Sapling});
        modelPlant(sketch.at({-half + 1.7f, 0, 1.7f}), species, species == Species::Bush ? 0.85f : 0.6f, rng);
    }
}

void modelTownhouse(const Sketch& sketch, const Lot& lot, Rng& rng) {
    constexpr float kTallStorey = 3.8f;
    const float half = lot.width / 2 - 0.02f;
    const Finish wall{Surface::Plaster, pickColor(rng, kColonialPaints)};
    const Color accent = accentPaint(rng);
    // Two storeys give a height of 8.2: twice 3.8, plus 0.6 for the cornice and the wall above the
    // upper windows.
    const Block body{{-half, 0, 0.2f}, {half, kTallStorey * static_cast<float>(lot.storeys) + 0.6f, lot.depth - 2}};
    addYard(sketch, {-half, 0}, {half, lot.depth}, kBareConcrete);
    addBody(sketch, body, wall);
    addHipRoof(sketch, body.grown(-0.3f), 0.65f, roofTiles(rng));

    // Only faces that can be seen are decorated. The front comes last, so the exposed sides shift
    // the draw that it gets.
    std::vector<Side> sides = exposedSides(lot);
    sides.push_back(Side::Front);
    for (const Side side : sides) {
        const Wall face(sketch, body, side);
        face.patch({-face.width / 2, 0}, {face.width / 2, 0.8f}, {Surface::Plaster, accent});
        face.ledge(face.height - 0.4f, 0.34f, 0.18f, kWhiteTrim);
        for (const float end : {-1.f, 1.f}) {
            face.sketch.shell.walls(
                Block::standing({end * (face.width / 2 - 0.24f), 0, 0}, {0.44f, face.height - 0.4f, 0.16f}),
                kWhiteTrim);
        }
        int bay = static_cast<int>(rng.next() % 2);
        for (const float x : face.bays(2.4f)) {
            // Only the front advances the counter, since the side test comes first, so doors and
            // windows alternate there while other sides have windows throughout. A start of 1 puts
            // a door in the first bay, a start of 0 a window.
            if (side == Side::Front && ++bay % 2 == 0) {
                face.patch({x - 0.75f, 0}, {x + 0.75f, 3}, {Surface::ArchedDoor, accent}, 3);
            } else {
                face.patch({x - 0.7f, 1}, {x + 0.7f, 3}, {Surface::ArchedWindow, accent}, 3);
            }
            if (lot.storeys > 1) {
                face.patch({x - 0.7f, kTallStorey + 0.3f}, {x + 0.7f, kTallStorey + 2.9f},
                           {Surface::ArchedWindow, accent}, 3);
            }
        }
        if (lot.storeys > 1 && side == Side::Front) {
            // The balcony floor lies at 4, just under the upper openings, which start at 4.1.
            face.balcony(0, kTallStorey + 0.2f, face.width - 1.2f, kDarkMetal.tint);
        } else if (lot.storeys > 1) {
            face.ledge(kTallStorey - 0.1f, 0.2f, 0.1f, kWhiteTrim);
        }
    }
}

void modelShack(const Sketch& given, const Lot& lot, Rng& rng) {
    constexpr float kLowStorey = 2.75f;
    // Nobody comes close enough to the houses beyond the fence to see their detail.
    MeshData unseen;
    Sketch sketch = given;
    // Detail still gets drawn, but into a mesh that is dropped on return. The helpers need no test
    // for it and use the same random draws either way. The mesh is declared before the sketch so
    // that it outlives the pen that refers to it.
    if (!lot.reachable) sketch.detail = Pen(unseen, given.pose);
    const float half = lot.width / 2 - 0.1f;
    Block body{{-half, 0, rng.range(0.15f, 0.6f)}, {half, kLowStorey, lot.depth - 0.1f}};
    addYard(sketch, {-half, 0}, {half, lot.depth}, kBareConcrete);
    const Block whole = body.between(0, kLowStorey * static_cast<float>(lot.storeys));
    sketch.collide(whole);
    Finish distant;
    // What every storey stands over: its walls, and the stand-in's, hide what is behind it.
    Block common = whole;
    for (int storey = 0; storey < lot.storeys; ++storey) {
        if (storey > 0) {
            // Each storey was built in its own year, a little out of line with the one below.
            body = body.between(body.max.y, body.max.y + kLowStorey);
            // Only the left and front edges move; the right and back stay in line. Shifts add up,
            // as each storey starts from the one below: two steps of 0.9 leave the third storey
            // 1.8 narrower.
            body.min += Vec3{rng.chance(0.3f) ? 0.9f : 0.f, 0, rng.range(-0.5f, 0.6f)};
        }
        // Keeps the part that all storeys have in common. Fronts at 0.3, -0.2 and 0.4 leave 0.4,
        // the one furthest back.
        common.min = maxEach(common.min, body.min.withY(0));
        distant = addShackStorey(sketch, lot, body, rng);
    }
    sketch.hides(common);
    // The colour is that of the top storey, the last one assigned. Brick has only a grey tint, so
    // it needs a colour of its own on the distant surface.
    sketch.distant.walls(
        whole.between(-2, whole.max.y),
        {Surface::DistantFacade, distant.surface == Surface::Brick ? Color::hex(0xd48a5c) : distant.tint});
    if (rng.chance(0.4f)) {
        // By now body is the top storey, so the roof or open slab follows its shifted outline.
        addShedRoof(sketch, body, {Surface::Corrugated, Color::hex(pickOne(rng, {0xa8aaa8u, 0x8c8e90u, 0xb07c58u}))});
    } else {
        addOpenSlab(sketch, body, lot.onRoad, rng);
    }
}

void modelVilla(const Sketch& sketch, const Lot& lot, Rng& rng) {
    const float half = lot.width / 2;
    const Finish wall = paint(pickOne(rng, {0xfaf7f0u, 0xf4e4c4u, 0xf0d0b0u}), Surface::Plaster);
    const Finish stone = paint(0xd8c8a8, Surface::Stone);
    // The offsets are fixed, so the lot must be wider than 9 and deeper than 10.5 for this block
    // to have any size.
    const Block lower{{-half + 3, 0, 9}, {half - 6, 3.2f, lot.depth - 1.5f}};
    const Block upper{{-half + 2.4f, 3.2f, 8}, {1, 6.3f, lot.depth - 2.5f}};
    addYard(sketch, {-half, 0}, {half, lot.depth}, kLawn);
    addBody(sketch, lower, rng.chance(0.5f) ? stone : wall);
    addBody(sketch, upper, wall);
    sketch.shell.slab(lower.grown(0.7f).between(3, 3.3f), kWhiteTrim);
    sketch.distant.floor(lower.min.xz(), lower.max.xz(), lower.max.y, kWhiteTrim);
    // The upper floor reaches to z 8, ahead of the lower floor's roof slab at 8.3, so a strip of
    // its underside shows. The 0.01 keeps this face off the base of the upper block.
    sketch.shell.ceiling(upper.min.xz(), upper.max.xz(), upper.min.y - 0.01f, kWhiteTrim);
    if (rng.chance(0.6f)) {
        addHipRoof(sketch, upper, 0.9f, roofTiles(rng));
    } else {
        addFlatRoof(sketch, upper, kTimber);
    }
    for (const Side side : {Side::Front, Side::Left, Side::Right, Side::Back}) {
        Wall(sketch, lower, side).windows(0, 4, {2.8f, 2.1f}, {Surface::SlidingWindow});
        Wall(sketch, upper, side).windows(0, 3.6f, {2.2f, 1.5f}, {Surface::SlidingWindow});
    }
    // The terrace railing stands on top of the slab at 3.3, from the upper floor's right wall to
    // just inside the slab's edge.
    sketch.shell.screen({1, 3.3f, 8.4f}, {lower.max.x + 0.6f, 3.3f, 8.4f}, {0, 1, 0}, 1.6f, Cutout::Railing,
                        Color::white());
    sketch.shell.floor({-half + 2.4f, 2.4f}, {1.6f, 7.6f}, 0.03f, paint(0xf0e8d4, Surface::Ceramic));
    // The water lies 0.02 over its paving, which shows as a border 0.6 wide.
    sketch.shell.floor({-half + 3, 3}, {1, 7}, 0.05f, {Surface::Water});
    sketch.shell.floor({half - 5.4f, 0}, {half - 1.4f, lot.depth - 4}, 0.03f, paint(0xc8bca8, Surface::Cobbles));
    // The wall ends where the drive begins, and the railings carry on from there to the lot's
    // edge.
    addGardenWall(sketch, {-half, 0.2f}, {half - 5.4f, 0.2f}, 1.1f, stone);
    addFence(sketch, {half - 5.4f, 0.2f}, {half, 0.2f}, 1.7f, Cutout::Railing, kDarkMetal.tint);
    for (const float x : {-half + 0.5f, half - 0.5f}) {
        sketch.solid({{x - 0.5f, 0, 0.4f}, {x + 0.5f, 1.6f, lot.depth}}, paint(0x4c8c3c, Surface::Foliage));
    }
    modelPlant(sketch.at({3.6f, 0, 3.4f}), Species::Palm, 0.9f, rng);
}

void modelFarmhouse(const Sketch& sketch, const Lot& lot, Rng& rng) {
    const Color accent = accentPaint(rng);
    // The house has a fixed size whatever the lot; only the tank stand below follows the lot's
    // width.
    const Block body{{-5.5f, 0, 7}, {5.5f, 3, 14}};
    addYard(sketch, {-6.5f, 4}, {6.5f, 15}, paint(0xb86a4c, Surface::Ceramic));
    addBody(sketch, body, kWhiteTrim);
    // The roof starts at z 4.6 while the walls start at 7, which leaves a porch 2.4 deep.
    addHipRoof(sketch, {body.min.withZ(4.6f), body.max}, 0.7f, roofTiles(rng));
    for (const Side side : {Side::Front, Side::Left, Side::Right, Side::Back}) {
        const Wall wall(sketch, body, side);
        wall.patch({-wall.width / 2, 0}, {wall.width / 2, 0.7f}, {Surface::Plaster, accent});
        wall.windows(0, side == Side::Front ? 5 : 3.4f, {1.6f, 1.2f}, {Surface::ShutteredWindow, accent});
    }
    Wall(sketch, body, Side::Front).door(0, kDoorSize, {Surface::WoodenDoor, accent});
    // The posts stand 0.1 inside the porch roof's edge and rise to the body's top at 3. The inner
    // pair leaves 3.4 clear in front of the door.
    for (const float x : {-5.3f, -1.8f, 1.8f, 5.3f}) {
        sketch.solid(Block::standing({x, 0, 4.7f}, {0.2f, 3, 0.2f}), {Surface::Plain, accent});
    }
    // The foot is sunk 1 below the ground, so the 5 high stand tops out at 4, above the house
    // walls.
    const Block stand = Block::standing({lot.width / 2 - 1.2f, -1, 12}, {1.2f, 5, 1.2f});
    sketch.solid(stand, {Surface::Brick});
    addWaterTank(sketch, stand.centre().withY(stand.max.y));
}

} // namespace content::town
