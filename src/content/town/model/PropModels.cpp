/*
 * Builds the shapes and collision boxes of the street furniture that stands in one patch.
 * `modelRoadside` walks the plan's lists and hands on the items whose foot the patch contains; a
 * helper then draws the item in the frame of that foot, with its main shapes in the `shell` pen
 * and small parts in `detail`. Wires are the exception: they join two posts, so they are drawn in
 * world space. A prop's random choices come from its own seed, so it looks the same whenever its
 * patch is built.
 */
#include "content/town/model/PropModels.h"

#include "content/town/buildings/Parts.h"
#include "content/town/plan/Lots.h"
#include "content/town/plan/Roads.h"

namespace content::town {
namespace {

const Finish kWire = paint(0x1c1d20);
constexpr float kCrossarmHeight = 8.6f;
// The first two wires lie on the crossarm, whose top is at 8.6 + 0.12 = 8.72; the other two run
// down the pole's +z side. At 6.2 m the pole has tapered to a radius of about 0.12, so 0.16 keeps
// them just clear of it.
constexpr Vec3 kWireAnchors[] = {{0, 8.75f, -0.75f}, {0, 8.75f, 0.75f}, {0, 6.2f, 0.16f}, {0, 5.8f, 0.16f}};

/// A sagging line from one point to another.
void hangWire(const Pen& pen, Vec3 from, Vec3 to, float sag) {
    constexpr int kSpans = 5;
    Vec3 previous = from;
    for (int span = 1; span <= kSpans; ++span) {
        const float share = static_cast<float>(span) / kSpans;
        // The dip is a parabola: `4 * share * (1 - share)` is 0 at both ends and 1 in the middle,
        // so the wire meets its two anchors exactly. With five spans the lowest points are at 0.4
        // and 0.6, where it reaches 0.96 of `sag`.
        const Vec3 next = lerp(from, to, share) - Vec3{0, sag * 4 * share * (1 - share), 0};
        pen.tube(previous, next, 0.018f, 0.018f, 3, kWire);
        previous = next;
    }
}

void addLampHead(const Pen& pen, Vec3 elbow, Vec3 head) {
    const Vec3 neck = head + Vec3{0, 0.12f, -0.4f};
    const Vec3 bend = lerp(elbow, neck, 0.4f).withY(math::lerp(elbow.y, neck.y, 0.78f));
    pen.rod(elbow, bend, 0.05f, kSteel);
    pen.rod(bend, neck, 0.045f, kSteel);
    const Block lamp = Block::standing(head + Vec3{0, 0.03f, 0}, {0.3f, 0.14f, 0.85f});
    pen.box(lamp, kSteel);
    pen.ceiling(lamp.min.xz(), lamp.max.xz(), lamp.min.y, paint(0xfff6dc));
}

void modelLampPost(const Roadside& roadside, const LampPost& post, Patch& patch) {
    const Sketch sketch = patch.sketch(post.foot, kPoleName);
    const Vec3 head = sketch.pose.inverseTransformPoint(post.head());
    sketch.collide(Block::standing({}, {0.28f, 8, 0.28f}));
    if (post.style == LampPost::Style::Boulevard) {
        sketch.shell.tube({0, -0.5f, 0}, {0, 8, 0}, 0.12f, 0.06f, 5, kSteel);
        sketch.detail.lathe({}, {{0.2f, -0.1f}, {0.17f, 0.8f}, {0.1f, 0.95f}}, 6, kSteel.darker(0.8f));
        addLampHead(sketch.shell, {0, 8, 0}, head);
        return;
    }
    sketch.shell.tube({0, -0.5f, 0}, {0, 9.1f, 0}, 0.17f, 0.1f, 5, kBareConcrete);
    sketch.shell.walls(Block::standing({0, kCrossarmHeight, 0}, {0.1f, 0.12f, 1.8f}), kTimber.darker(0.7f));
    sketch.detail.tube({}, {0, 1.3f, 0}, 0.175f, 0.165f, 5, kWhiteTrim);
    addLampHead(sketch.shell, {0, 6.2f, 0}, head);
    if (!post.wiredTo) {
        sketch.detail.lathe({0.42f, 7, 0}, {{0, 0}, {0.3f, 0.04f}, {0.3f, 0.9f}, {0, 1}}, 7, kSteel);
        return;
    }
    // `wiredTo` is an index into the plan's whole list, so the other post may stand in a different
    // patch. The wires are drawn with the post that names the other one.
    const Placement& other = roadside.lampPosts[*post.wiredTo].foot;
    const Pen wires = patch.worldSketch(planar(post.foot.position + other.position) / 2).detail;
    float sag = 0.45f;
    for (const Vec3 anchor : kWireAnchors) {
        // `sag` grows before each call, so the wires hang by 0.53, 0.61, 0.69 and 0.77 and don't
        // run parallel.
        hangWire(wires, post.foot.toWorld(anchor), other.toWorld(anchor), sag += 0.08f);
    }
    if (districtAt(planar(other.position)) == District::Favela) {
        const Vec3 across = post.foot.toWorld({9, 5.4f, 8.6f});
        wires.screen(post.foot.toWorld({0, 5.6f, 0}), across, {0, 0.42f, 0}, 2.4f, Cutout::Bunting, Color::white());
    }
}

void modelTrafficLight(const TrafficLight& light, Patch& patch) {
    const Sketch sketch = patch.sketch(light.foot, kPoleName);
    const Vec3 middle = signalLensAt(light, 1);
    sketch.collide(Block::standing({}, {0.24f, 5, 0.24f}));
    sketch.shell.tube({0, -0.3f, 0}, {0, 5, 0}, 0.11f, 0.08f, 6, kDarkMetal);
    sketch.shell.tube({0, 5, 0}, {-0.9f, middle.y, 0}, 0.08f, 0.07f, 5, kDarkMetal);
    sketch.shell.tube({-0.9f, middle.y, 0}, middle.withZ(0), 0.07f, 0.05f, 5, kDarkMetal);
    // The front of the housing is at z = -0.14, 2 cm behind the lenses, and the arm at z = 0 ends
    // inside it. Its half height of 0.58 holds the outer lenses, which reach 0.36 + 0.15 = 0.51
    // from the middle.
    sketch.shell.slab({middle + Vec3{-0.22f, -0.58f, 0.02f}, middle + Vec3{0.22f, 0.58f, 0.3f}},
                      kDarkMetal.darker(0.6f));
    sketch.shell.slab({middle + Vec3{-0.34f, -0.7f, 0.1f}, middle + Vec3{0.34f, 0.7f, 0.13f}}, paint(0xf2c620));
    for (int lens = 0; lens < 3; ++lens) {
        sketch.detail.slab(Block::standing(signalLensAt(light, lens) + Vec3{0, 0.16f, -0.08f}, {0.34f, 0.02f, 0.2f}),
                           kDarkMetal);
    }
}

// The picture faces -z, which is why `modelProp` turns the sketch round for its signs. `sides`
// gives the plate's outline: 8 for the stop sign's octagon, 14 for one that passes for round.
void modelRoadSign(const Sketch& sketch, Surface picture, int sides) {
    sketch.shell.rod({0, -0.3f, 0}, {0, 2.7f, 0}, 0.04f, kSteel);
    sketch.shell.disc({0, 2.45f, -0.05f}, 0.42f, sides, {picture});
    // The plate's grey back. Turned by 180 degrees, 0.045 becomes -0.045, which is 5 mm behind the
    // picture, so the two discs don't share a plane.
    sketch.at({}, 180).shell.disc({0, 2.45f, 0.045f}, 0.42f, sides, kSteel);
    sketch.collide(Block::standing({}, {0.1f, 2.7f, 0.1f}));
}

void modelBillboard(const Sketch& sketch, Rng& rng) {
    const Block board{{-4.5f, 3.5f, -0.1f}, {4.5f, 7.7f, 0.1f}};
    sketch.shell.slab(board, kWhiteTrim);
    for (const Side side : {Side::Front, Side::Back}) {
        // The patch is measured from the foot of the board, which is 4.2 high, so 0.2 to 4 leaves
        // a border of 0.2 all round. The picture is picked afresh for each side, so the two can
        // differ.
        Wall(sketch, board, side)
            .patch({-4.3f, 0.2f}, {4.3f, 4}, {pickOne(rng, {Surface::DrinkPoster, Surface::BikePoster})});
    }
    for (const float x : {-3.f, 3.f}) {
        // The legs start 2 m underground, for sloping sites, and end at -2 + 5.5 = 3.5, the
        // board's lower edge.
        sketch.solid(Block::standing({x, -2, 0}, {0.3f, 5.5f, 0.18f}), kTimber);
    }
}

void modelSkip(const Sketch& sketch) {
    // Half of the skip is drawn twice, the second time turned round: one long side, one end and
    // two of the four slopes of the rubble. The slopes meet at (0, 1.3, 0), which the turn leaves
    // in place.
    for (const float turn : {0.f, 180.f}) {
        const Pen pen = sketch.at({}, turn).shell;
        const Finish steel = paint(0xe8a41c, Surface::Concrete);
        pen.face({{-0.9f, 0, -0.6f}, {-1.4f, 1, -0.6f}, {1.4f, 1, -0.6f}, {0.9f, 0, -0.6f}}, steel, 0.8f);
        pen.face({{0.9f, 0, -0.6f}, {1.4f, 1, -0.6f}, {1.4f, 1, 0.6f}, {0.9f, 0, 0.6f}}, steel, 0.8f);
        pen.face({{-1.4f, 1, -0.6f}, {0, 1.3f, 0}, {1.4f, 1, -0.6f}}, {Surface::Brick});
        pen.face({{1.4f, 1, -0.6f}, {0, 1.3f, 0}, {1.4f, 1, 0.6f}}, paint(0xb0a898, Surface::Stone));
    }
    sketch.collide(Block::standing({}, {2.5f, 1.1f, 1.2f}));
}

/// A fishing boat pulled up the sand.
void modelBoat(const Sketch& sketch, Rng& rng) {
    // One half of the rim, from the stern at z = 2.4 to the bow at z = -3. The bow point has x =
    // 0, so the two halves close there without a face of their own.
    constexpr Vec3 kGunwale[] = {{0.6f, 0.75f, 2.4f}, {0.95f, 0.7f, 0.6f}, {0.75f, 0.8f, -1.5f}, {0, 1.1f, -3}};
    const Finish hull{Surface::Planks, accentPaint(rng)};
    const auto keelUnder = [](Vec3 rim) { return rim * Vec3{0.45f, -0.1f, 0.85f}; };
    const auto port = [](Vec3 point) { return point.withX(-point.x); };
    for (size_t i = 1; i < std::size(kGunwale); ++i) {
        const Vec3 aft = kGunwale[i - 1];
        const Vec3 fore = kGunwale[i];
        sketch.shell.face({keelUnder(fore), fore, aft, keelUnder(aft)}, hull);
        // Mirroring turns a face inside out, so the corners are listed in the opposite order to
        // keep it facing outwards.
        sketch.shell.face({port(keelUnder(aft)), port(aft), port(fore), port(keelUnder(fore))}, hull);
        sketch.shell.face({aft, fore, port(fore), port(aft)}, paint(0xf0e8d4, Surface::Planks));
    }
    sketch.shell.face({keelUnder(kGunwale[0]), kGunwale[0], port(kGunwale[0]), port(keelUnder(kGunwale[0]))}, hull);
    sketch.shell.rod({0, 0.7f, -0.8f}, {0, 3.8f, -0.7f}, 0.05f, kTimber);
    sketch.collide(Block::standing({}, {1.6f, 0.8f, 4.8f}));
}

/// The hill's shared water tank: a fibre tank on a concrete table, high enough to feed the top rows' taps.
/// Its table stands over the four-storey houses round it, so that the tank shows over the roofs from the beach and
/// the coast road.
void modelWaterTower(const Sketch& sketch) {
    constexpr float kLegs = 1.55f, kTable = 12.5f, kTank = 2.2f, kTankHeight = 3;
    const Finish concrete = kBareConcrete.darker(0.9f);
    const Finish fibre = paint(0x2f74b8);
    for (const float x : {-kLegs, kLegs}) {
        for (const float z : {-kLegs, kLegs}) {
            const Block leg = Block::standing({x, -0.6f, z}, {0.45f, kTable + 0.6f, 0.45f});
            sketch.shell.box(leg, concrete);
            // The `distant` pen gets the legs, the table and a simpler tank, but not the beams,
            // rail and ladder.
            sketch.distant.box(leg, concrete);
            sketch.collide(leg);
        }
    }
    // Beams between the legs at each storey's height, and the table they carry.
    for (const float beam : {3.f, 6.5f, 10.f}) {
        for (const float side : {-kLegs, kLegs}) {
            sketch.shell.box({{-kLegs, beam, side - 0.14f}, {kLegs, beam + 0.3f, side + 0.14f}}, concrete);
            sketch.shell.box({{side - 0.14f, beam, -kLegs}, {side + 0.14f, beam + 0.3f, kLegs}}, concrete);
        }
    }
    const Block table{{-2.5f, kTable, -2.5f}, {2.5f, kTable + 0.3f, 2.5f}};
    sketch.shell.box(table, concrete);
    sketch.distant.box(table, concrete);
    const Vec3 tankFoot{0, kTable + 0.3f, 0};
    sketch.shell.lathe(tankFoot,
                       {{kTank, 0}, {kTank, kTankHeight}, {kTank * 0.9f, kTankHeight + 0.15f}, {0, kTankHeight + 0.3f}},
                       12, fibre);
    sketch.distant.lathe(tankFoot, {{kTank, 0}, {kTank, kTankHeight}, {0, kTankHeight + 0.3f}}, 8, fibre);
    // A rail round the table and the ladder up one leg, for whoever climbs to clean it.
    const float rail = kTable + 1.2f;
    for (const Vec3 from :
         {Vec3{-2.4f, rail, -2.4f}, Vec3{2.4f, rail, -2.4f}, Vec3{2.4f, rail, 2.4f}, Vec3{-2.4f, rail, 2.4f}}) {
        // A quarter turn about the tower's axis gives the next corner: (-2.4, -2.4) leads to (2.4,
        // -2.4). This holds only while the rail is a square centred on the axis.
        const Vec3 to{-from.z, rail, from.x};
        sketch.detail.rod(from, to, 0.03f, kDarkMetal);
        sketch.detail.rod(from.withY(kTable + 0.3f), from, 0.03f, kDarkMetal);
    }
    for (const float x : {-0.25f, 0.25f})
        sketch.detail.rod({x, 0, -kLegs - 0.3f}, {x, kTable + 0.3f, -kLegs - 0.3f}, 0.025f, kDarkMetal);
    for (float y = 0.4f; y < kTable; y += 0.4f)
        sketch.detail.rod({-0.25f, y, -kLegs - 0.3f}, {0.25f, y, -kLegs - 0.3f}, 0.02f, kDarkMetal);
    // The pipe down to the houses.
    sketch.shell.rod({0.5f, kTable, 0.5f}, {0.5f, -0.2f, 0.5f}, 0.06f, kDarkMetal);
}

void modelProp(const Prop& prop, Patch& patch) {
    Rng rng(prop.seed);
    // Sign posts take the name of the obstacles that traffic doesn't brake for; the other props
    // share another name.
    const bool pole = prop.kind == PropKind::StopSign || prop.kind == PropKind::SpeedSign;
    const Sketch sketch = patch.sketch(prop.placement, pole ? kPoleName : "Mobiliario");
    switch (prop.kind) {
    case PropKind::Bench: modelBench(sketch); break;
    case PropKind::Bin:
        sketch.detail.rod({}, {0, 1.15f, 0}, 0.035f, kSteel);
        sketch.detail.lathe({0, 0.45f, -0.2f}, {{0, 0}, {0.16f, 0.02f}, {0.21f, 0.55f}, {0, 0.7f}}, 7, paint(0xf07418));
        break;
    case PropKind::BusStop: modelBusStop(sketch, rng); break;
    case PropKind::StopSign: modelRoadSign(sketch.at({}, 180), Surface::StopSign, 8); break;
    case PropKind::SpeedSign: modelRoadSign(sketch.at({}, 180), Surface::SpeedSign, 14); break;
    case PropKind::Parasol:
        addParasol(sketch.shell, {0, -0.1f, 0}, Color::fromHsv(rng.value(), 0.8f, 0.92f));
        sketch.detail.floor({0.4f, -0.5f}, {1.2f, 1.3f}, 0.08f, {Surface::Stripes, accentPaint(rng)});
        break;
    case PropKind::Billboard: modelBillboard(sketch, rng); break;
    case PropKind::Skip: modelSkip(sketch); break;
    case PropKind::Boat: modelBoat(sketch, rng); break;
    case PropKind::Rock: {
        const Vec3 radii{rng.range(2, 4.5f), rng.range(1.2f, 2.8f), rng.range(2, 4)};
        sketch.shell.blob({}, radii, 7, 4, paint(0x9c9284, Surface::Concrete), rng);
        // The box spans 0.7 of the radii: a radius of 4 m collides from -2.8 to 2.8.
        sketch.collide({-radii * 0.7f, radii * 0.7f});
        break;
    }
    case PropKind::WaterTower: modelWaterTower(sketch); break;
    }
}

} // namespace

void modelBusStop(const Sketch& sketch, Rng& rng) {
    // The town's operators paint their shelters one of a few liveries.
    const Finish livery = pickOne(rng, {paint(0x2a62b0), paint(0x2f8a4e), paint(0x9aa3ab)});
    addCanopy(sketch, {{-2.1f, 2.45f, -0.95f}, {2.1f, 2.57f, 0.75f}}, livery, kSteel);
    sketch.shell.slab({{-2.16f, 2.57f, -1}, {2.16f, 2.62f, 0.8f}}, kSteel.darker(0.8f));
    // A strip light under the roof, over the bench.
    sketch.detail.slab({{-1.2f, 2.39f, -0.42f}, {1.2f, 2.45f, -0.34f}}, {Surface::Lamp});
    // The back panel: a steel frame round a pale sheet, a rail for the sitters' backs.
    const Block back{{-1.95f, 0.12f, -0.8f}, {1.95f, 2.3f, -0.74f}};
    sketch.solid(back, livery.darker(0.75f));
    Wall(sketch, back, Side::Back).patch({-1.85f, 0.2f}, {1.85f, 2.08f}, paint(0xdfe4e6, Surface::Concrete));
    sketch.detail.rod({-1.8f, 0.85f, -0.68f}, {1.8f, 0.85f, -0.68f}, 0.035f, kSteel);
    // The bench on three steel legs.
    sketch.shell.slab({{-1.6f, 0.44f, -0.7f}, {1.6f, 0.5f, -0.3f}}, paint(0xb8bec4));
    for (const float x : {-1.45f, 0.f, 1.45f})
        sketch.detail.slab({{x - 0.03f, 0, -0.6f}, {x + 0.03f, 0.44f, -0.4f}}, kDarkMetal);
    // The advert at the downstream end, in a box that is lit at night.
    const bool right = rng.chance(0.5f);
    const float end = right ? 1.98f : -1.98f;
    const Block advert{{end - 0.07f, 0.18f, -0.7f}, {end + 0.07f, 2.2f, 0.5f}};
    sketch.solid(advert, kDarkMetal);
    const Surface picture = pickOne(rng, {Surface::DrinkPoster, Surface::BikePoster});
    for (const Side side : {Side::Left, Side::Right})
        Wall(sketch, advert, side).patch({-0.52f, 0.1f}, {0.52f, 1.9f}, {picture});
    // This block is not drawn: it only gives the sign a plane to stand on above the roof, and is
    // 0.36 high like the sign.
    Wall(sketch, {{-2.1f, 2.62f, -0.95f}, {2.1f, 2.98f, 0.75f}}, Side::Back)
        .sign(0, 0, {1.44f, 0.36f}, signFor("Ônibus"));
    // The stop's own pole at the kerb, with its sign to both ways.
    const Vec3 pole{right ? -3.2f : 3.2f, 0, 1.45f};
    sketch.shell.rod(pole - Vec3{0, 0.3f, 0}, pole + Vec3{0, 2.9f, 0}, 0.04f, kSteel);
    const Block board{pole + Vec3{-0.6f, 2.35f, -0.02f}, pole + Vec3{0.6f, 2.65f, 0.02f}};
    sketch.shell.slab(board, kSteel);
    for (const Side side : {Side::Front, Side::Back})
        Wall(sketch, board, side).sign(0, 0, {1.2f, 0.3f}, signFor("Ônibus"));
    sketch.collide(Block::standing(pole, {0.1f, 2.9f, 0.1f}));
    // The kerb painted yellow along the bay, top and face, where no car may stop.
    const Finish yellow = paint(0xf0c020, Surface::Concrete);
    constexpr float kBay = 8;
    sketch.detail.floor({-kBay, kBusStopKerb - 0.16f}, {kBay, kBusStopKerb}, 0.008f, yellow);
    // The sketch's origin is on the pavement, so the asphalt is at `-kKerbHeight`. The painted
    // face stands 4 mm out from the kerb, so that it doesn't share a plane with it.
    sketch.detail.face({{kBay, -kKerbHeight, kBusStopKerb + 0.004f},
                        {kBay, 0.008f, kBusStopKerb + 0.004f},
                        {-kBay, 0.008f, kBusStopKerb + 0.004f},
                        {-kBay, -kKerbHeight, kBusStopKerb + 0.004f}},
                       yellow);
}

Vec3 signalLensAt(const TrafficLight& light, int lens) {
    // The lenses hang towards -x by half the stop line's width plus 0.5: a width of 7 gives -4.
    // Lenses 0, 1 and 2 are 6.06, 5.7 and 5.34 high; `lens` is not checked.
    return {-light.stopLineWidth * 0.5f - 0.5f, 5.7f + 0.36f * static_cast<float>(1 - lens), -0.16f};
}

void modelBench(const Sketch& sketch) {
    sketch.shell.slab({{-0.95f, 0.4f, -0.22f}, {0.95f, 0.46f, 0.25f}}, kTimber);
    sketch.shell.at({{0, 0.52f, -0.24f}, Quat::euler(-12, 0, 0)})
        .box({{-0.95f, 0, -0.03f}, {0.95f, 0.38f, 0.02f}}, kTimber);
    for (const float x : {-0.75f, 0.75f}) {
        sketch.detail.walls(Block::standing({x, 0, 0}, {0.09f, 0.4f, 0.42f}), kBareConcrete);
        sketch.detail.rod({x, 0.3f, -0.22f}, {x, 0.85f, -0.35f}, 0.03f, kDarkMetal);
    }
    // Only the seat collides, up to 0.5; the backrest above it doesn't.
    sketch.collide(Block::standing({}, {1.9f, 0.5f, 0.5f}));
}

// The foot alone decides. A post's wires may reach past the patch's border, yet they are drawn by
// the patch that holds the foot of the post that names the other.
void modelRoadside(const Roadside& roadside, Patch& patch) {
    for (const LampPost& post : roadside.lampPosts) {
        if (patch.contains(planar(post.foot.position))) {
            modelLampPost(roadside, post, patch);
        }
    }
    for (const TrafficLight& light : roadside.trafficLights) {
        if (patch.contains(planar(light.foot.position))) {
            modelTrafficLight(light, patch);
        }
    }
    for (const Prop& prop : roadside.props) {
        if (patch.contains(planar(prop.placement.position))) {
            modelProp(prop, patch);
        }
    }
}

} // namespace content::town
