/*
 * Builds the commercial lots: shops with flats above, towers on a podium, sheds with a yard in
 * front, and round kiosks. In a lot's frame x runs across the width from the middle and z runs
 * back from the street. Each builder lays its yard first, then the bodies, and hangs signs, doors
 * and windows on Wall objects made from the faces of those bodies. Shops and towers share the shop
 * front and the height of the shop floor. Most variety comes from the Rng passed in, whose draws
 * depend on their order; a few choices use the lot's seed directly and so hold for the whole
 * building.
 */
#include "content/town/buildings/Buildings.h"
#include "content/town/buildings/Weathering.h"
#include "content/town/model/StreetLifeModels.h"

namespace content::town {
namespace {

// The near-white is listed twice, so an even pick lands on it two times in seven.
constexpr uint32_t kTowerPaints[] = {0xfaf7f0, 0xf4e6c8, 0xe4ecf0, 0xf2d4b8, 0xfaf7f0, 0xd8e8dc, 0xf0dcd4};
constexpr uint32_t kTowerAccents[] = {0x3c84c0, 0x38a098, 0xd8784c, 0xe0b040, 0x8c9aa8, 0xb85850};
/// The shop floor is taller than the flats over it, to hold the sign.
constexpr float kShopFloor = 4.2f;

// Dresses one wall as a shop front. An open shop has full-width glass and an awning without any
// draw for them, because both conditions short-circuit; a closed one may have a shutter beside the
// glass and a plain ledge instead.
void addShopFront(const Wall& front, const Sign& sign, bool open, Rng& rng) {
    const float span = front.width - 1.1f;
    front.patch({-front.width / 2, 0}, {front.width / 2, 2.9f},
                {Surface::Ceramic, lerp(sign.background, Color::white(), 0.45f)});
    const bool shuttered = !open && span > 7 && rng.chance(0.55f);
    // A front 10.1 wide has a span of 9: with a shutter the glass runs from -4.5 to 1.3 and the
    // shutter from 1.7 to 4.5. The shutter is 2.8 wide whatever the span, and a span over 7 leaves
    // more than 3.8 for the glass.
    const float split = shuttered ? span / 2 - 3.2f : span / 2;
    front.patch({-span / 2, 0}, {split, 2.7f}, {sign.interior, sign.background}, 2);
    if (shuttered) {
        front.patch({split + 0.4f, 0}, {span / 2, 2.7f}, paint(0xb8bcc0, Surface::Shutter), 2);
    }
    // The glass stops 0.55 short of each end, and these posts fill that margin, from 0.03 to 0.49
    // in from the corner.
    for (const float end : {-1.f, 1.f}) {
        front.sketch.detail.walls(Block::standing({end * (front.width / 2 - 0.26f), 0, 0}, {0.46f, 3, 0.24f}),
                                  kWhiteTrim);
    }
    front.sign(0, 3, {front.width - 0.3f, 1.1f}, sign);
    if (open || rng.chance(0.45f)) {
        // A near-white sign would give a near-white awning, so above 0.85 luma an accent colour is
        // drawn instead.
        front.awning(0, 2.98f, span, sign.background.luma() > 0.85f ? accentPaint(rng) : sign.background);
    } else {
        front.ledge(2.84f, 0.14f, 1, kWhiteTrim);
    }
}

void addBalconies(const Wall& wall, const Finish& parapet) {
    constexpr float kReach = 1.3f;
    const float span = wall.width * 0.3f;
    // The spare 1 at the top also absorbs rounding in the summed y, which could otherwise add one
    // more parapet level with the roof.
    for (float y = 0; y < wall.height - 1; y += kStorey) {
        wall.sketch.shell.slab({{-span, y - 0.12f, -kReach}, {span, y + 0.95f, 0.02f}}, parapet);
    }
    wall.patch({-span, 0}, {span, wall.height}, {Surface::BalconyFacade}, 2);
}

} // namespace

void modelShop(const Sketch& sketch, const Lot& lot, Rng& rng) {
    const float half = lot.width / 2 - 0.02f;
    const Finish wall{Surface::Plaster, housePaint(rng)};
    // The ground storey is the taller shop floor, so only the others count here. With one storey
    // this is 0: the body ends at kShopFloor and the loop over the flats does not run.
    const float flats = kStorey * static_cast<float>(lot.storeys - 1);
    const Block body{{-half, 0, rng.range(0.15f, 0.5f)}, {half, kShopFloor + flats, lot.depth - 0.2f}};
    addYard(sketch, {-half, 0}, {half, lot.depth}, kBareConcrete);
    addBody(sketch, body, wall);
    // Drawn before the roof is chosen, so either roof has its tank in the same place. The range
    // for x is in order only while half is at least 1.2, a lot about 2.44 wide.
    const float tankX = rng.range(-half + 1.2f, half - 1.2f), tankZ = rng.range(2, 5);
    if (rng.chance(0.4f)) {
        // The parapet keeps the street front square over a cheap sheet roof.
        const Finish sheet{Surface::Corrugated, Color::hex(pickOne(rng, {0xa8aaa8u, 0x9c9e98u, 0xb04c3cu}))};
        addHiddenSheetRoof(sketch, body, wall.darker(0.94f), sheet);
        const float z = body.min.z + tankZ;
        addWaterTank(sketch, {tankX, body.max.y + hiddenSheetHeight(body, z) + 0.9f, z});
        // The plinth is as tall as the tank's lift above the body, sheet height plus 0.9, so its
        // top meets the tank's foot clear of the sloping sheet. Both must use the same z.
        sketch.shell.box(Block::standing({tankX, body.max.y, z}, {1.4f, hiddenSheetHeight(body, z) + 0.9f, 1.4f}),
                         kBareConcrete);
    } else {
        addFlatRoof(sketch, body, wall.darker(0.94f));
        addWaterTank(sketch, {tankX, body.max.y + 0.1f, body.min.z + tankZ});
        addRooftopLife(sketch, body);
    }

    const Wall front(sketch, body, Side::Front);
    const bool restaurant = lot.restaurant >= 0;
    // A negative restaurant number means an ordinary shop; any other is an index into the names
    // and must be within them. Only the ordinary shop uses up a draw.
    const Sign sign = restaurant ? signFor(kRestaurantNames[lot.restaurant]) : shopSign(rng.next());
    addShopFront(front, sign, restaurant, rng);
    front.ledge(front.height + 0.5f, 0.16f, 0.2f, kWhiteTrim);
    if (rng.chance(0.35f)) {
        sketch.shell.box(Block::standing({0, body.max.y + 0.66f, body.min.z + 0.1f}, {half, 0.6f, 0.24f}), wall);
    }

    const Finish window{pickOne(rng, {Surface::SlidingWindow, Surface::SlidingWindow, Surface::ShutteredWindow}),
                        accentPaint(rng)};
    const Block upstairs = body.between(kShopFloor, body.max.y);
    // This wall's own heights start at the top of the shop floor, so ground level lies at
    // -kShopFloor in it.
    const Wall flatsFront(sketch, upstairs, Side::Front, wall, -kShopFloor);
    flatsFront.windows(0, 2.8f, {1.6f, 1.3f}, window);
    for (float y = 0; y < flats; y += kStorey) {
        // The seed settles balconies for the whole front, one lot in three, rather than floor by
        // floor. The lowest flats, right over the sign, never get one and may have an air
        // conditioner instead.
        if (y > 0 && lot.seed % 3 == 0) {
            flatsFront.balcony(0, y, flatsFront.width - 1, Color::white());
        } else if (rng.chance(0.5f)) {
            flatsFront.airConditioner(flatsFront.bays(2.8f).front(), y + 0.25f);
        }
    }
    for (const Side side : exposedSides(lot)) {
        const Wall flank(sketch, body.between(0, kShopFloor), side);
        flank.patch({-flank.width / 2, 0}, {flank.width / 2, 0.9f}, wall.darker(0.78f));
        flank.ledge(kShopFloor - 0.2f, 0.18f, 0.1f, kWhiteTrim);
        if (rng.chance(0.35f)) {
            addMural(flank, 0.95f, rng);
            for (const float end : {-0.36f, 0.36f}) {
                flank.window(flank.width * end, 1.6f, {1.8f, 1.2f}, {Surface::BarredWindow});
            }
        } else {
            // A corner shop has a second front.
            const Block nearCorner{body.min, {body.max.x, kShopFloor, body.min.z + std::min(9.f, body.size().z)}};
            // The second front covers at most 9 of the flank, measured from the street corner.
            // Growing the block by 0.02 lifts its patches off the plane of the band already
            // painted along the flank's foot.
            addShopFront(Wall(sketch, nearCorner.grown(0.02f), side), sign, false, rng);
        }
        Wall(sketch, upstairs, side, wall, -kShopFloor).windows(0, 4, {1.4f, 1.2f}, window);
    }
    Wall(sketch, upstairs, Side::Back, wall, -kShopFloor).windows(0, 4.5f, {1.4f, 1.2f}, window);
    // Bars, bakeries and ice-cream parlours put their tables out too.
    if (restaurant || sign.interior == Surface::CafeWindow) {
        for (const float x : {-half + 1.3f, half - 1.3f}) {
            // A shop that is no restaurant can come here by its café window. If its number is -1,
            // the remainder is -1 rather than 0, and it takes the second colour.
            addTable(sketch.detail, {x, 0, -0.5f}, Color::hex(lot.restaurant % 2 == 0 ? 0xf2c620 : 0xd8302c));
        }
    }
}

namespace {

// The ground-floor block, shared by towerShaft and modelTower so that shaft and podium stay
// aligned. On the seafront it stands back 3.6 instead of 0.6, which makes room for the canopy and
// planters.
Block towerPodium(const Lot& lot) {
    const float half = lot.width / 2 - 0.02f;
    const bool seafront = districtAt(planar(lot.front.position)) == District::Seafront;
    return {{-half + 0.6f, 0, seafront ? 3.6f : 0.6f}, {half - 0.6f, kShopFloor, lot.depth - 0.6f}};
}

} // namespace

Block towerShaft(const Lot& lot) {
    // The shaft steps in 1.6 from the podium: a lot 20 wide has a podium to 9.38 each side and a
    // shaft to 7.78. between then replaces the heights, so the shrinking matters only for x and z.
    return towerPodium(lot).grown(-1.6f).between(kShopFloor, kShopFloor + kStorey * static_cast<float>(lot.storeys));
}

void modelTower(const Sketch& sketch, const Lot& lot, Rng& rng) {
    const float half = lot.width / 2 - 0.02f;
    const bool seafront = districtAt(planar(lot.front.position)) == District::Seafront;
    const bool offices = !seafront && rng.chance(0.45f);
    const Finish wall{Surface::Plaster, pickColor(rng, kTowerPaints)};
    const Finish accent{Surface::Ceramic, pickColor(rng, kTowerAccents)};
    const Block podium = towerPodium(lot);
    const Block shaft = towerShaft(lot);
    addYard(sketch, {-half, 0}, {half, lot.depth}, paint(0xd8d0c0, Surface::Paving));
    addBody(sketch, podium, paint(0xd8ccb8, Surface::Stone));
    sketch.shell.slab(podium.grown(0.35f).between(kShopFloor - 0.05f, kShopFloor + 0.3f), kWhiteTrim);
    sketch.distant.floor(podium.min.xz(), podium.max.xz(), kShopFloor, kWhiteTrim);

    // Offices carry the accent on the facade and the wall colour on crown and corners; flats do
    // the reverse, so the two always contrast in role.
    const Finish facade{offices ? Surface::OfficeFacade : Surface::FlatsFacade, offices ? accent.tint : wall.tint};
    sketch.shell.walls(shaft, facade);
    sketch.distant.walls(shaft, facade);
    sketch.collide(shaft);
    // The crown and the roof box go into the distant mesh as well as the near one, so the skyline
    // keeps its outline from afar.
    for (const Pen& pen : {sketch.shell, sketch.distant}) {
        pen.box(shaft.grown(0.3f).between(shaft.max.y, shaft.max.y + 1), offices ? wall : accent);
        pen.box(Block::standing(shaft.centre().withY(shaft.max.y + 1), {6, 3, 5}), wall);
    }
    // Closes the underside of the crown, which juts 0.3 past the shaft and is seen from the
    // street.
    sketch.shell.ceiling(shaft.grown(0.3f).min.xz(), shaft.grown(0.3f).max.xz(), shaft.max.y, kWhiteTrim);
    sketch.shell.rod(shaft.centre().withY(shaft.max.y + 4), shaft.centre().withY(shaft.max.y + 9), 0.08f, kSteel);
    // Columns centred on the corners stick out 0.28, just inside the crown's 0.3.
    for (const float x : {shaft.min.x, shaft.max.x}) {
        for (const float z : {shaft.min.z, shaft.max.z}) {
            sketch.shell.walls(Block::standing({x, kShopFloor, z}, {0.56f, shaft.size().y, 0.56f}),
                               offices ? wall : accent);
        }
    }
    if (!offices) {
        addBalconies(Wall(sketch, shaft, Side::Front), rng.chance(0.6f) ? accent : kWhiteTrim);
    }

    const Wall front(sketch, podium, Side::Front);
    for (const Side side : exposedSides(lot)) {
        const Wall flank(sketch, podium, side);
        flank.patch({-flank.width / 2 + 1.5f, 0.3f}, {flank.width / 2 - 1.5f, 3.3f},
                    {Surface::OfficeFacade, accent.tint});
    }
    if (!seafront) {
        addShopFront(front, shopSign(rng.next()), false, rng);
        // From here on is the seafront entrance, which relies on the deeper forecourt.
        return;
    }
    front.patch({-half + 2.5f, 0}, {half - 2.5f, 3}, {Surface::BalconyFacade, wall.tint});
    // The canopy ends at z 3.6, exactly where the seafront podium begins.
    addCanopy(sketch, {{-2.6f, 2.95f, 0.4f}, {2.6f, 3.15f, 3.6f}}, accent, kWhiteTrim);
    if (rng.chance(0.2f)) {
        front.sign(0, 3.2f, {5.2f, 0.92f}, signFor("Hotel Maré Alta"));
    }
    for (const float side : {-1.f, 1.f}) {
        // Each planter runs from 3.5 to half - 0.5, clear of the canopy's edge at 2.6. Its width,
        // half - 4, is positive only on lots wider than about 8.04.
        const Block planter = Block::standing({side * (half + 3) / 2, 0, 1.3f}, {half - 4, 0.45f, 1.6f});
        sketch.solid(planter, kWhiteTrim);
        sketch.shell.box(planter.grown(-0.15f).between(0.45f, 0.95f), paint(0x4c9440, Surface::Foliage));
    }
}

void modelShed(const Sketch& sketch, const Lot& lot, Rng& rng) {
    const float half = lot.width / 2;
    const Finish cladding{Surface::Corrugated, Color::hex(pickOne(rng, {0x6c9cc0u, 0xc8ccc8u, 0x7ca888u, 0xd0a860u}))};
    const Block body{{-half + 0.6f, 0, kShedYardDepth}, {half - 0.6f, 6.4f, lot.depth - 0.6f}};
    addYard(sketch, {-half, 0}, {half, lot.depth}, kBareConcrete);
    addBody(sketch, body, cladding);
    addGableRoof(sketch, body, body.size().x * 0.13f, kRoofSheet, cladding);
    constexpr float kPlinth = 2.8f;
    for (const Side side : {Side::Front, Side::Left, Side::Right, Side::Back}) {
        const Wall wall(sketch, body, side);
        const bool brick = lot.seed % 2 == 0;
        wall.patch({-wall.width / 2, 0}, {wall.width / 2, kPlinth}, brick ? Finish{Surface::Brick} : kWhiteTrim);
        // Raised 0.003 over the plinth's patch layer so the two do not share a plane.
        if (!brick) addDampFoot(Wall(sketch, body.between(0, kPlinth), side), kWhiteTrim, kPatchLayer + 0.003f);
        if (side != Side::Front) {
            wall.windows(1, 4.5f, {3, 0.9f}, {Surface::BarredWindow});
            // Posters and tags on the plinth, in its light rather than its colour, over its patch.
            addStreetArt(Wall(sketch, body.between(0, kPlinth), side), sketch, kWhiteTrim, 0,
                         wearSeed(sketch, static_cast<float>(side)), kPatchLayer);
        }
    }
    // On the front only between the shutter and the side door.
    const float left = kShedShutterX + kShedShutterWidth / 2 + 0.4f;
    // Mirrors the placing of the side door below, counted in from the body's corner at half - 0.6,
    // with 0.4 to spare. Both use the same constants, so the art keeps off the door if they
    // change.
    const float right = half - 0.6f - kShedDoorFromCorner - kShedDoorWidth / 2 - 0.4f;
    if (right - left > 1.8f) {
        const Block between{{left, 0, body.min.z}, {right, kPlinth, body.max.z}};
        addStreetArt(Wall(sketch, between, Side::Front), sketch, kWhiteTrim, 0, wearSeed(sketch, right), kPatchLayer);
    }
    const Wall front(sketch, body, Side::Front);
    front.door(kShedShutterX, {kShedShutterWidth, 4}, {Surface::Shutter, accentPaint(rng)});
    front.door(front.width / 2 - kShedDoorFromCorner, {kShedDoorWidth, 2.1f}, {Surface::MetalDoor, kSteel.tint});
    front.sign(0, 4.6f, {6.5f, 1.4f},
               signFor(pickOne(rng, {"Depósito", "Serralheria", "Borracharia", "Ferragens", "Gás e Água"})));
}

void modelKiosk(const Sketch& sketch, const Lot& lot, Rng& rng) {
    const float half = lot.width / 2;
    const Vec3 middle{0, 0, lot.depth / 2 + 1};
    const Color color = accentPaint(rng);
    const Finish thatch = paint(0xd2ac68, Surface::Bark);
    addYard(sketch, {-half, 0}, {half, lot.depth}, paint(0xc49a68, Surface::Planks));
    sketch.shell.lathe(middle, {{1.9f, 0}, {1.9f, 1.05f}}, 8, {Surface::Stripes, color});
    sketch.shell.lathe(middle, {{2.15f, 1.02f}, {2.15f, 1.1f}, {0, 1.11f}}, 8, kTimber);
    sketch.shell.walls(Block::standing(middle.withY(1.1f), {1.7f, 1.7f, 1.7f}), {Surface::Shelves});
    sketch.collide(Block::standing(middle, {3.5f, 2.8f, 3.5f}));
    // The profile runs from the axis outwards, the reverse of the thatch above it, so this face
    // looks down.
    sketch.shell.lathe(middle, {{0, 3}, {3.4f, 2.45f}}, 10, thatch.darker(0.7f));
    sketch.shell.lathe(middle, {{3.4f, 2.4f}, {3.3f, 2.7f}, {1.4f, 3.7f}, {0, 4.9f}}, 10, thatch);
    sketch.distant.lathe(middle, {{3.4f, 2.4f}, {0, 4.7f}}, 5, thatch);
    for (float angle = 45; angle < 360; angle += 90) {
        // Posts stand just outside the counter's 1.9 radius. At 1.95 the roof's underside is about
        // 2.68 high, so a top at 2.75 ends inside the thatch and leaves no gap.
        const Vec3 foot = middle + raised(directionOf(angle) * 1.95f, 0);
        sketch.shell.rod(foot, foot.withY(2.75f), 0.08f, kTimber);
    }
    // This block is never drawn; its depth of 6.8 puts the sign 3.4 ahead of the middle, at the
    // rim of the roof.
    Wall(sketch, Block::standing(middle, {3, 3, 6.8f}), Side::Front)
        .sign(0, 2.5f, {2.6f, 0.62f}, signFor("Água de Coco"));
    for (const float x : {-half + 1.4f, half - 1.4f}) {
        addTable(sketch.detail, {x, 0, 1.3f}, Color::hex(0xf2c620));
        addParasol(sketch.shell, {x, 0, 1.3f}, color);
    }
}

} // namespace content::town
