/*
 * Turns the planned clutter, kerbside cars and bus stops of the street into shapes and colliders
 * for one patch, and puts water tanks, washing lines and crates on roofs. A thing belongs to the
 * patch that holds its position, and a switch on its kind picks the function that draws it. Those
 * functions share one seeded generator with their caller, so the order of draws is part of a
 * thing's look: a draw added or moved changes what follows it. Street things carry their own seed,
 * while roofs and tanks take theirs from where they stand, so both come out the same on each
 * build. The cars get colliders only.
 */
#include "content/town/model/StreetLifeModels.h"

#include "content/cars/CarDimensions.h"
#include "content/town/buildings/Parts.h"
#include "content/town/model/PropModels.h"

namespace content::town {
namespace {

constexpr uint32_t kBinColors[] = {0x2f7d3c, 0x3a3d42, 0x2a5fa8, 0xe07a1c, 0x6a4a2c, 0x5c8a3a};
constexpr uint32_t kCrateColors[] = {0xc8262c, 0xf2c21c, 0x2a62b0, 0x3c9a48, 0xe86c1c};
constexpr uint32_t kBikeColors[] = {0xc8202c, 0x1c1d22, 0xf2f0ea, 0x2456b0, 0xe8a81c, 0x3a3c40, 0x2e8a48};
constexpr uint32_t kTankColors[] = {0x2a7cd8, 0x3c8ee0, 0x2268b8};
const Finish kRubber = paint(0x222326);

/// A wheel upright in the x = 0 plane: the tyre and a hub, both seen from either side.
void addWheel(const Pen& pen, Vec3 hub, float radius, const Finish& rim) {
    // The quarter turn lays this pen's z axis along x, so that depths given in z below are
    // distances out from the wheel's middle plane.
    const Pen side = pen.at({hub, Quat::euler(0, 90, 0)});
    // The half turn puts the same pair of discs on the other side, facing the other way.
    for (const float turn : {0.f, 180.f}) {
        const Pen face = side.at({{}, Quat::euler(0, turn, 0)});
        face.disc({0, 0, -0.05f}, radius, 10, kRubber);
        // The hub lies 5 mm outside the tyre's disc. In the same plane the two would flicker
        // through each other.
        face.disc({0, 0, -0.055f}, radius * 0.55f, 8, rim);
    }
    side.tube({0, 0, -0.05f}, {0, 0, 0.05f}, radius, radius, 10, kRubber);
}

void modelWheelieBin(const Sketch& sketch, Rng& rng) {
    const Finish body = paint(kBinColors[rng.next() % std::size(kBinColors)]);
    const Pen& pen = sketch.detail;
    // Narrower at the foot, as they are moulded.
    pen.face({{-0.26f, 0.06f, -0.3f}, {-0.3f, 0.95f, -0.34f}, {0.3f, 0.95f, -0.34f}, {0.26f, 0.06f, -0.3f}}, body,
             0.8f);
    // The corners of each side run foot, rim, rim, foot, in the same turn as seen from outside.
    // Keep that order, and the shared corner values, or a side faces inwards or a seam opens.
    pen.face({{0.26f, 0.06f, 0.3f}, {0.3f, 0.95f, 0.34f}, {-0.3f, 0.95f, 0.34f}, {-0.26f, 0.06f, 0.3f}}, body, 0.8f);
    pen.face({{-0.26f, 0.06f, 0.3f}, {-0.3f, 0.95f, 0.34f}, {-0.3f, 0.95f, -0.34f}, {-0.26f, 0.06f, -0.3f}}, body,
             0.8f);
    pen.face({{0.26f, 0.06f, -0.3f}, {0.3f, 0.95f, -0.34f}, {0.3f, 0.95f, 0.34f}, {0.26f, 0.06f, 0.3f}}, body, 0.8f);
    // One bin in five has its lid ajar. The lid turns about the origin of its own pen, at the back
    // rim, so its front edge, 0.74 m away, rises by about 0.18 m.
    const float open = rng.chance(0.2f) ? 14.f : 0.f;
    pen.at({{0, 0.95f, 0.36f}, Quat::euler(open, 0, 0)})
        .slab({{-0.32f, 0, -0.74f}, {0.32f, 0.05f, 0.02f}}, body.darker(0.85f));
    // The hubs sit as high as the wheel's radius, so that the wheels just touch the ground.
    for (const float x : {-0.22f, 0.22f}) addWheel(pen, {x, 0.1f, 0.3f}, 0.1f, kDarkMetal);
    sketch.collide(Block::standing({}, {0.62f, 1, 0.7f}));
}

// Takes a bare pen and makes no collider, which lets the roofs use it as well as the street.
void modelCrates(const Pen& pen, Rng& rng) {
    const int columns = rng.rangeInt(1, 3);
    for (int column = 0; column < columns; ++column) {
        const int high = rng.rangeInt(1, 5);
        const Finish plastic = paint(kCrateColors[rng.next() % std::size(kCrateColors)]);
        // Centres the row on the pen: two columns stand at -0.25 and 0.25, three at -0.5, 0 and
        // 0.5. Crates 0.44 m wide then leave 6 cm between columns.
        const float x = (static_cast<float>(column) - 0.5f * static_cast<float>(columns - 1)) * 0.5f;
        // The turn is drawn once for a column, so its crates stay square to one another.
        const Pen stack = pen.at({{x, 0, 0}, Quat::euler(0, rng.range(-6.f, 6.f), 0)});
        for (int level = 0; level < high; ++level) {
            // A level is 1 cm more than a crate's height, which leaves a seam between crates.
            const float y = 0.29f * static_cast<float>(level);
            stack.walls({{-0.22f, y, -0.16f}, {0.22f, y + 0.28f, 0.16f}}, plastic);
            // The bottles' caps in the top crate.
            if (level + 1 == high)
                stack.floor({-0.21f, -0.15f}, {0.21f, 0.15f}, y + 0.22f, paint(0x5a3a1c, Surface::Stripes));
        }
    }
}

/// A small motorbike on its side stand, leaning to its left.
void modelMotorbike(const Sketch& sketch, Rng& rng) {
    const Finish paintwork = paint(kBikeColors[rng.next() % std::size(kBikeColors)]);
    // The lean turns about the ground line under the bike, so the wheels tilt with the body and
    // stay on the ground. The collider is made on the sketch instead and stays upright.
    const Pen pen = sketch.detail.at({{}, Quat::euler(0, 0, 7)});
    addWheel(pen, {0, 0.3f, 0.62f}, 0.3f, kSteel);
    addWheel(pen, {0, 0.3f, -0.64f}, 0.3f, kSteel);
    pen.box({{-0.14f, 0.42f, -0.3f}, {0.14f, 0.72f, 0.28f}}, kDarkMetal);
    pen.box({{-0.16f, 0.72f, 0.02f}, {0.16f, 0.92f, 0.42f}}, paintwork);
    pen.box({{-0.15f, 0.78f, -0.62f}, {0.15f, 0.88f, 0.04f}}, paint(0x1a1a1c));
    pen.slab({{-0.12f, 0.62f, -0.85f}, {0.12f, 0.78f, -0.5f}}, paintwork);
    for (const float x : {-0.09f, 0.09f}) pen.rod({x, 0.3f, 0.62f}, {x, 1, 0.48f}, 0.025f, kSteel);
    pen.rod({-0.36f, 1.02f, 0.46f}, {0.36f, 1.02f, 0.46f}, 0.02f, kDarkMetal);
    pen.box({{-0.1f, 0.92f, 0.5f}, {0.1f, 1.04f, 0.58f}}, paintwork);
    pen.rod({0.13f, 0.35f, -0.2f}, {0.16f, 0.38f, -0.75f}, 0.04f, kSteel);
    sketch.collide(Block::standing({}, {0.5f, 1, 1.9f}));
}

/// On its kickstand, leaning a little to its left.
void modelBicycle(const Pen& pen, Rng& rng) {
    const Finish frame = paint(kBikeColors[rng.next() % std::size(kBikeColors)]);
    const Pen bike = pen.at({{0, 0, 0}, Quat::euler(0, 0, 6)});
    for (const float z : {-0.52f, 0.52f}) {
        // A tyre seen from the side is a ring, with a few spokes to the hub.
        const Pen wheel = bike.at({{0, 0.34f, z}, Quat::euler(0, 0, 90)});
        // The profile is given as radius and height and comes back to its first point, which
        // closes the ring. The pen is rolled a quarter turn, so the lathe's axis is the axle.
        wheel.lathe({}, {{0.3f, -0.02f}, {0.34f, -0.02f}, {0.34f, 0.02f}, {0.3f, 0.02f}, {0.3f, -0.02f}}, 14, kRubber);
        for (int spoke = 0; spoke < 4; ++spoke) {
            // Each rod spans the whole wheel, so four of them, 45 degrees apart, show as eight
            // spokes.
            const Vec3 way = Quat::euler(0, 45.f * static_cast<float>(spoke), 0) * Vec3{0.3f, 0, 0};
            wheel.rod(-way, way, 0.005f, kSteel);
        }
    }
    // The stand goes out to the side the bicycle leans to. The lean of 6 degrees lowers its tip to
    // about 2 cm below the ground, so no gap shows under it.
    bike.rod({0, 0.28f, -0.1f}, {-0.2f, 0, -0.18f}, 0.012f, kDarkMetal);
    // The joints of the frame. Several tubes meet at most of them, so moving one point here keeps
    // the tubes joined.
    const Vec3 rear{0, 0.34f, -0.52f}, front{0, 0.34f, 0.52f}, crank{0, 0.3f, -0.05f}, seat{0, 0.85f, -0.2f},
        head{0, 0.88f, 0.38f};
    for (const auto& [from, to] :
         {std::pair{rear, crank}, {crank, seat}, {seat, rear}, {seat, head}, {crank, head}, {head, front}}) {
        bike.rod(from, to, 0.018f, frame);
    }
    bike.box({{-0.06f, 0.88f, -0.3f}, {0.06f, 0.92f, -0.1f}}, paint(0x1a1a1c));
    bike.rod({-0.25f, 0.98f, 0.34f}, {0.25f, 0.98f, 0.34f}, 0.015f, kDarkMetal);
}

void modelGasBottles(const Pen& pen, Rng& rng) {
    const Finish steel = paint(rng.chance(0.7f) ? 0xd02a22 : 0x5c6a80);
    for (const float x : {-0.2f, 0.2f}) {
        // Only the second bottle can be left out, so there is at least one. The first makes no
        // draw here, as the test on x comes before the chance.
        if (x > 0 && rng.chance(0.4f)) continue;
        pen.lathe({x, 0, 0}, {{0.13f, 0}, {0.17f, 0.04f}, {0.17f, 0.4f}, {0.1f, 0.5f}, {0.03f, 0.52f}, {0, 0.55f}}, 8,
                  steel);
    }
}

void modelBarrel(const Sketch& sketch, Rng& rng) {
    const bool plastic = rng.chance(0.6f);
    const Finish drum = plastic ? paint(0x2858a8) : paint(0x8a5a34, Surface::Corrugated);
    sketch.detail.lathe({}, {{0.28f, 0}, {0.3f, 0.45f}, {0.28f, 0.88f}, {0, 0.9f}}, 9, drum);
    // As wide as the drum at its middle, where the radius is 0.3.
    sketch.collide(Block::standing({}, {0.6f, 0.9f, 0.6f}));
}

void modelBricks(const Pen& pen, Rng& rng) {
    const Finish brick = paint(0xd07048, Surface::Brick);
    const int layers = rng.rangeInt(2, 6);
    for (int layer = 0; layer < layers; ++layer) {
        const float y = 0.1f * static_cast<float>(layer);
        // Only the top layer is cut back, from one end and one side, like a stack partly used. At
        // 0.4 it covers x from -0.15 to 0.55 and z from -0.4 to 0.
        const float shrink = layer + 1 == layers ? rng.range(0.1f, 0.4f) : 0;
        pen.box({{-0.55f + shrink, y, -0.4f}, {0.55f, y + 0.1f, 0.4f - shrink}}, brick);
    }
    pen.slab({{-0.6f, -0.02f, -0.45f}, {0.6f, 0.0f, 0.45f}}, kTimber);
}

// Draws nothing from the generator, so all wheelbarrows look alike.
void modelWheelbarrow(const Pen& pen, Rng&) {
    const Finish tray = paint(0x5a7c3c);
    pen.face({{-0.3f, 0.35f, 0.3f}, {-0.36f, 0.62f, 0.42f}, {0.36f, 0.62f, 0.42f}, {0.3f, 0.35f, 0.3f}}, tray);
    pen.face({{0.3f, 0.35f, -0.3f}, {0.36f, 0.62f, -0.5f}, {-0.36f, 0.62f, -0.5f}, {-0.3f, 0.35f, -0.3f}}, tray);
    pen.face({{-0.3f, 0.35f, -0.3f}, {-0.36f, 0.62f, -0.5f}, {-0.36f, 0.62f, 0.42f}, {-0.3f, 0.35f, 0.3f}}, tray);
    pen.face({{0.3f, 0.35f, 0.3f}, {0.36f, 0.62f, 0.42f}, {0.36f, 0.62f, -0.5f}, {0.3f, 0.35f, -0.3f}}, tray);
    // Lies 1 cm above the lower edge of the sides, and darker than they are, so that the tray
    // reads as hollow.
    pen.floor({-0.3f, -0.3f}, {0.3f, 0.3f}, 0.36f, tray.darker(0.6f));
    addWheel(pen, {0, 0.18f, 0.55f}, 0.18f, kSteel);
    for (const float x : {-0.25f, 0.25f}) {
        // The handles spread towards the back, from 0.25 m off the middle to 0.3.
        pen.rod({x, 0.3f, 0.5f}, {x * 1.2f, 0.5f, -0.85f}, 0.02f, kDarkMetal);
        pen.rod({x, 0.33f, -0.25f}, {x, 0, -0.3f}, 0.02f, kDarkMetal);
    }
}

/// A stack of wooden pallets, each a deck of boards on three runners, the stack a little askew.
void modelPallets(const Sketch& sketch, Rng& rng) {
    const Finish deck = paint(rng.chance(0.7f) ? 0xc8a070 : 0x9a8468, Surface::Planks);
    const Finish runner = kTimber;
    const int high = rng.chance(0.2f) ? 1 : rng.rangeInt(3, 11);
    constexpr float kPallet = 0.15f;
    for (int level = 0; level < high; ++level) {
        const float y = kPallet * static_cast<float>(level);
        // Each pallet is shifted from the stack's own axis and not from the pallet below, so the
        // shifts don't add up with height. Inside braces the draws are made from left to right,
        // which keeps the result the same for a seed.
        const Pen pallet = sketch.detail.at(
            {{rng.range(-0.04f, 0.04f), y, rng.range(-0.03f, 0.03f)}, Quat::euler(0, rng.range(-3.f, 3.f), 0)});
        for (const float z : {-0.34f, 0.f, 0.34f}) pallet.box({{-0.6f, 0, z - 0.05f}, {0.6f, 0.1f, z + 0.05f}}, runner);
        // Stops 5 mm short of the next level, so that the deck and the runners above it don't
        // share a plane.
        pallet.slab({{-0.6f, 0.1f, -0.4f}, {0.6f, kPallet - 0.005f, 0.4f}}, deck);
    }
    sketch.collide(Block::standing({}, {1.24f, kPallet * static_cast<float>(high), 0.84f}));
}

/// One or two plastic chairs out at a door, facing the street, each a seat on a skirt of legs and a back.
void modelChairs(const Pen& pen, Rng& rng) {
    // White is listed twice, so it comes up two times in six.
    constexpr uint32_t kPlastics[] = {0xf2f2ee, 0xf2f2ee, 0xc8281e, 0x2a5cb8, 0x2f8a4a, 0xf0c020};
    const Finish plastic = paint(kPlastics[rng.next() % std::size(kPlastics)]);
    const int chairs = rng.chance(0.6f) ? 2 : 1;
    for (int chair = 0; chair < chairs; ++chair) {
        // A lone chair stands in the middle. Two stand at -0.26 and 0.26, which leaves 10 cm
        // between their seats before they are turned.
        const float x = chairs == 1 ? 0 : (chair == 0 ? -0.26f : 0.26f);
        const Pen seat = pen.at({{x, 0, 0}, Quat::euler(0, rng.range(-20.f, 20.f), 0)});
        seat.box({{-0.21f, 0.38f, -0.2f}, {0.21f, 0.44f, 0.2f}}, plastic);
        // The back is on the +z side, so whoever sits here looks towards -z of the placement.
        seat.box({{-0.21f, 0.44f, 0.16f}, {0.21f, 0.84f, 0.2f}}, plastic);
        seat.walls({{-0.2f, 0, -0.19f}, {0.2f, 0.38f, 0.19f}}, plastic);
    }
}

void modelClutter(const Clutter& thing, Patch& patch) {
    Rng rng(thing.seed);
    const Sketch sketch = patch.sketch(thing.placement, kStreetThingName);
    switch (thing.kind) {
    case ClutterKind::WheelieBin: modelWheelieBin(sketch, rng); break;
    case ClutterKind::Crates: modelCrates(sketch.detail, rng); break;
    case ClutterKind::Motorbike: modelMotorbike(sketch, rng); break;
    case ClutterKind::Bicycle: modelBicycle(sketch.detail, rng); break;
    case ClutterKind::GasBottles: modelGasBottles(sketch.detail, rng); break;
    case ClutterKind::Barrel: modelBarrel(sketch, rng); break;
    case ClutterKind::Bricks: modelBricks(sketch.detail, rng); break;
    case ClutterKind::Wheelbarrow: modelWheelbarrow(sketch.detail, rng); break;
    case ClutterKind::Pallets: modelPallets(sketch, rng); break;
    case ClutterKind::Chairs: modelChairs(sketch.detail, rng); break;
    }
    // Drops the last entry of the patch's obstacles and counts on that being this thing's.
    // Anything that added another obstacle in between would make it remove the wrong one.
    if (!thing.solid) patch.obstacles.pop_back();
}

/// The body up to the waist and the cabin over it, as the traffic's cars collide.
void collideCar(const KerbsideCar& car, Patch& patch) {
    const CarDimensions& size = carDimensions(car.model);
    const Sketch sketch = patch.sketch(car.placement, kKerbsideCarName);
    for (const Bounds& part : {size.lowerBox(), size.cabinBox()}) {
        // The car's boxes are measured from an origin that lies this high above the ground, while
        // the placement is on it.
        const Vec3 low = part.min() + Vec3{0, size.originHeight, 0}, high = part.max() + Vec3{0, size.originHeight, 0};
        // Only the underside moves: a box that would begin at 0.05 m begins at 0.15, and one that
        // begins higher is left as it is.
        sketch.collide({low.withY(std::max(low.y, 0.15f)), high});
    }
}

// Points in the same quarter-metre cell get the same seed: 1.3 and 1.45 both fall in cell 5.
// Rounding down, and not towards zero, keeps -0.1 in cell -1, apart from 0.1 in cell 0. Negative
// cells and large products wrap round as unsigned numbers, which is well defined.
uint32_t hashOf(Vec3 point) {
    const auto cell = [](float value) { return static_cast<uint32_t>(math::floorToInt(value * 4)); };
    return (cell(point.x) * 73856093U) ^ (cell(point.y) * 19349663U) ^ (cell(point.z) * 83492791U);
}

} // namespace

void modelStreetLife(const StreetLife& life, Patch& patch) {
    for (const Clutter& thing : life.clutter) {
        if (patch.contains(planar(thing.placement.position))) modelClutter(thing, patch);
    }
    for (const KerbsideCar& car : life.cars) {
        if (patch.contains(planar(car.placement.position))) collideCar(car, patch);
    }
    for (const Prop& stop : life.busStops) {
        if (!patch.contains(planar(stop.placement.position))) continue;
        // A fresh generator for each stop, so its look doesn't depend on which others the patch
        // holds.
        Rng rng(stop.seed);
        modelBusStop(patch.sketch(stop.placement, kStreetThingName), rng);
    }
}

void addVariedWaterTank(const Sketch& sketch, Vec3 foot) {
    // The foot is taken to world space first. In the sketch's own space, tanks at the same spot on
    // different houses would all match.
    Rng rng(hashOf(sketch.pose.transformPoint(foot)));
    // Two of the five cases share the coloured tank, so it turns up twice as often as each of the
    // others.
    switch (rng.next() % 5) {
    case 0:
    case 1: {
        const Finish fibre = paint(kTankColors[rng.next() % std::size(kTankColors)]);
        sketch.shell.lathe(foot, {{0.58f, 0}, {0.8f, 0.88f}, {0, 1.1f}}, 7, fibre);
        break;
    }
    case 2: {
        // Moulded black polythene, ribbed and taller.
        const Finish black = paint(0x2a2b2e);
        sketch.shell.lathe(foot,
                           {{0.5f, 0},
                            {0.56f, 0.3f},
                            {0.5f, 0.34f},
                            {0.56f, 0.7f},
                            {0.5f, 0.74f},
                            {0.56f, 1.1f},
                            {0.3f, 1.3f},
                            {0, 1.36f}},
                           8, black);
        break;
    }
    case 3: {
        // A cast box of concrete with a lid.
        sketch.shell.box(Block::standing(foot, {1.4f, 0.9f, 1}), kBareConcrete);
        // Reaches 5 cm past the box on each side.
        sketch.detail.slab(Block::standing(foot + Vec3{0, 0.9f, 0}, {1.5f, 0.06f, 1.1f}), kBareConcrete.darker(0.8f));
        break;
    }
    default: {
        // A steel drum on legs, the old kind.
        const Finish steel = paint(rng.chance(0.5f) ? 0x9aa0a4 : 0xd8d4c8);
        // The legs go up to the height of the drum's axis, so their tops end inside it. At 0.4 m
        // from the middle, a drum of radius 0.5 has its underside about 0.3 m below that axis.
        for (const float x : {-0.4f, 0.4f}) {
            for (const float z : {-0.4f, 0.4f})
                sketch.detail.rod(foot + Vec3{x, 0, z}, foot + Vec3{x, 0.6f, z}, 0.04f, kDarkMetal);
        }
        // The quarter turn lays the lathe's height along z. Starting at -0.65 and running 1.3 m,
        // the drum is centred over its legs.
        sketch.shell.at({foot + Vec3{0, 0.6f, -0.65f}, Quat::euler(90, 0, 0)})
            .lathe({}, {{0, 0}, {0.5f, 0.02f}, {0.5f, 1.28f}, {0, 1.3f}}, 8, steel);
        break;
    }
    }
}

void addRooftopLife(const Sketch& sketch, const Block& roof) {
    Rng rng(hashOf(sketch.pose.transformPoint(roof.centre())));
    const Vec3 size = roof.size();
    // Smaller roofs stay bare. The ranges below need this limit: at 4 m the line stands 1 to 2 m
    // from the back, and insets of up to 1.5 m at both ends still leave 1 m between the posts.
    if (size.x < 4 || size.z < 4) return;
    const float y = roof.max.y + 0.1f;
    if (rng.chance(0.45f)) {
        // A line between two posts, across the back of the roof.
        const float z = roof.max.z - rng.range(1, std::min(3.f, size.z / 2));
        const float from = roof.min.x + rng.range(0.5f, 1.5f), to = roof.max.x - rng.range(0.5f, 1.5f);
        for (const float x : {from, to}) sketch.detail.rod({x, y, z}, {x, y + 1.6f, z}, 0.025f, kSteel);
        // The washing hangs from 1.6 m, the top of the posts, down to 0.75.
        sketch.detail.screen({from, y + 0.75f, z}, {to, y + 0.75f, z}, {0, 0.85f, 0}, 3, Cutout::Laundry,
                             Color::white());
    }
    // Drawn apart from the washing line, so a roof may have both, one or neither. The crates stand
    // 1 to 2 m in from the front edge and the line at least 2 m in, even on the smallest roof.
    if (rng.chance(0.25f)) {
        modelCrates(sketch.detail.at({{roof.min.x + 0.8f, y, roof.min.z + rng.range(1, 2.f)},
                                      Quat::euler(0, rng.range(0.f, 90.f), 0)}),
                    rng);
    }
}

} // namespace content::town
