/*
 * Adds the parts that dress a bike around its frame and engine: tank, seat, tail, fenders, lamps,
 * mirrors, screen, guards and the silencer. Most functions read positions from bike.size and
 * append meshes to a named part, and several add empty marker parts for lamps and signals. Shapes
 * are usually described for the right side and mirrored. Where a skin is split between finishes,
 * each cut removes faces from it and the remainder gets the last finish, so the order of those
 * calls decides who gets which face.
 */
#include "content/bikes/Fittings.h"

#include "content/bikes/Mechanics.h"

namespace content {

using namespace finish;
namespace node = bikeNode;

namespace section {

// Half a cross-section from bottom centre to top centre, with x as a share of the half width and y
// as a share of the height. hull scales it at each station. Both ends lie on x = 0 so the mirrored
// halves meet. The other sections here follow the same scheme.
const Outline& roundTank() {
    static const Outline kHalf{{0, 0},       {0.7, 0},     {0.88, 0.15}, {0.98, 0.38}, {1, 0.58},
                               {0.92, 0.77}, {0.72, 0.91}, {0.4, 0.98},  {0, 1}};
    return kHalf;
}

const Outline& sculptedTank() {
    static const Outline kHalf{{0, 0},       {0.68, 0},    {0.76, 0.25}, {0.86, 0.48}, {1, 0.62},
                               {0.92, 0.76}, {0.76, 0.87}, {0.46, 0.93}, {0.34, 0.99}, {0, 1}};
    return kHalf;
}

const Outline& tail() {
    static const Outline kHalf{{0, 0}, {0.55, 0.03}, {0.82, 0.3}, {1, 0.62}, {0.9, 0.85}, {0.7, 0.97}, {0, 1}};
    return kHalf;
}

const Outline& shield() {
    static const Outline kHalf{{0, 0},    {0.38, 0.03}, {0.72, 0.22}, {0.93, 0.45},
                               {1, 0.64}, {0.8, 0.84},  {0.45, 0.96}, {0, 1}};
    return kHalf;
}

const Outline& beak() {
    static const Outline kHalf{{0, 0.15}, {0.85, 0}, {1, 0.15}, {0.85, 0.6}, {0.5, 0.93}, {0, 1}};
    return kHalf;
}

} // namespace section

namespace {

/// A shell that hugs a tyre between two angles, tapering at both ends.
MeshBuilder mudguard(const BikeWheelSize& wheel, float halfWidth, float fromDegrees, float toDegrees, int segments) {
    const Outline girth{{0, 0.55}, {0.15, 0.95}, {0.6, 1}, {0.85, 0.9}, {1, 0.35}};
    // `u` runs across the tyre and `v` along the arc. At the centre line the gap over the tread
    // grows from 0.024 to 0.038. The edges dip with the square of the width: at v = 0.6 they end
    // about 0.021 below the tread, wrapping the tyre's shoulders.
    const auto pointAt = [&](float u, float v) {
        const float across = 2 * u - 1, width = sampleCurve(girth, v);
        const float radius =
            wheel.radius + 0.024f + 0.014f * v * v - 0.05f * width * width * std::pow(std::abs(across), 2.6f);
        const float degrees = fromDegrees + (toDegrees - fromDegrees) * v;
        // The sine packs the columns closer together near the edges, where the shell curves most.
        return wheel.axle() + spokeDirection(degrees) * radius +
               kRight * (engine::math::sinDeg(across * 90) * halfWidth * width);
    };
    return surface(6, segments, pointAt).addBackFaces(0.003f);
}

} // namespace

// `right` is the right-hand position; the left marker is its mirror image.
void addMarkerPair(Bike& bike, const std::string& name, const char* parent, Vec3 right) {
    bike.model.addPart(name + " Esquerda", parent, mirrored(right));
    bike.model.addPart(name + " Direita", parent, right);
}

// `facing` is 1 for lamps that shine forward and -1 for those that shine back. `centre` must be on
// the right, because the stalk reaches from it towards the middle and everything is mirrored.
void addSignals(VehiclePart& part, Vec3 centre, float facing) {
    MeshBuilder shell =
        turned({{0.006, -0.04}, {0.015, -0.022}, {0.018, 0}, {0.013, 0.022}, {0, 0.038}}, centre, kRight, 10);
    // With facing 1 the lens is whatever lies ahead of a plane 0.004 behind the centre. It is cut
    // out first, so that the shell added next is just the housing.
    part.addPair(cutOut(shell, behindPlane(centre - kForward * (0.004f * facing), kForward * -facing)),
                 gloss(kSignal.color));
    part.addPair(shell, kPlastic);
    part.addPair(cylinder(centre.withX(centre.x - 0.11f), centre - kRight * 0.035f, 0.007f, 6, Caps::None), kRubber);
}

// Takes rows for the right side, puts the inward-facing faces and a lip along the last row on the
// sides part, and returns the outer skin for both sides. That skin is not on a part yet; the
// caller has to add it.
MeshBuilder shrouds(Bike& bike, const std::vector<Path>& rows) {
    constexpr Vec3 kLedge{-0.04, -0.012, 0};
    VehiclePart& sides = bike[node::kSides];
    MeshBuilder outside = panel(rows);
    sides.addPair(takeFaces(outside, [](Vec3, Vec3 normal) { return normal.x < -0.3f; }), kPlastic);
    const Path edge = smoothPath(rows.back(), kPanelSteps);
    Path inner = edge;
    for (Vec3& point : inner) point += kLedge;
    sides.addPair(sheet({edge, inner}).addBackFaces(), kPlastic);
    return std::move(outside.addMirrorX());
}

void addTank(Bike& bike, const MeshBuilder& skin, float capZ) {
    VehiclePart& tank = bike[node::kTank];
    // The cap is seated on the new skin together with what the tank already holds, so panels cut
    // from the skin and added earlier still count as surface. Add them before calling this.
    const MeshBuilder whole = MeshBuilder(skin).add(tank.mesh);
    // The ray drops from above at x = 0.001, slightly off the seam between the mirrored halves,
    // and the hit is then put back on the centre line.
    const auto top = [&](float z) { return pointOn(whole, {0.001, 2, z}, -kUp).withX(0); };
    // The tilt comes from the surface 0.04 ahead of and behind the cap, so the skin has to reach
    // at least that far both ways.
    const Vec3 cap = top(capZ), up = cross(top(capZ + 0.04f) - top(capZ - 0.04f), kRight).normalized();
    tank.add(skin, kPaint);
    tank.add(turned({{0.055, -0.012}, {0.053, 0.003}, {0.043, 0.004}}, cap, up, 20), kBlack);
    tank.add(turned({{0.043, 0.004}, {0.041, 0.007}, {0, 0.008}}, cap, up, 20), kAlloy);
    tank.add(box({0.022, 0.006, 0.036}, 0.002f).rotate(aimY(up)).move(cap + up * 0.008f), kGraphite);
    // Five screws, 72 degrees apart. Each is spun about the cap's own axis first and then tilted
    // with it; the other order would scatter them off the rim.
    for (int i = 0; i < 5; ++i)
        tank.add(bolt(cap + aimY(up) * Quat::euler(0, 72.f * i, 0) * Vec3{0, 0.003, 0.048}, up, 0.003f), kSteel);
}

void addSeat(Bike& bike, float frontZ, float rearZ, const Finish& cover) {
    static const Outline kCushion{{0, 0}, {0.96, 0}, {1, 0.3}, {0.95, 0.62}, {0.78, 0.87}, {0.45, 0.97}, {0, 1}};
    const Vec3 rider = bike.size.seat, pillion = bike.size.pillionSeat;
    const float step = (rider.z + pillion.z) / 2;
    // Stations run from back to front as z, bottom, top and half width. The step between the seats
    // is the rise from the fourth to the fifth, around the midpoint of rider and pillion. `rearZ`
    // and `frontZ` must lie beyond the seats, or the stations would fold over.
    MeshBuilder seat = hull(kCushion, {{rearZ, pillion.y - 0.05f, pillion.y - 0.012f, 0.05},
                                       {rearZ + 0.04f, pillion.y - 0.06f, pillion.y + 0.008f, 0.085},
                                       {pillion.z + 0.02f, pillion.y - 0.085f, pillion.y, 0.12},
                                       {step - 0.03f, rider.y - 0.05f, pillion.y - 0.018f, 0.135},
                                       {step + 0.06f, rider.y - 0.075f, rider.y + 0.018f, 0.148},
                                       {rider.z, rider.y - 0.085f, rider.y, 0.142},
                                       {frontZ - 0.07f, rider.y - 0.09f, rider.y + 0.018f, 0.1},
                                       {frontZ, rider.y - 0.07f, rider.y + 0.05f, 0.07}});
    VehiclePart& part = bike[node::kSeat];
    const float seam = step - 0.005f;
    // The two planes leave a band 0.01 long, centred on the step, which becomes a dark seam. For a
    // step at -0.15 it spans -0.155 to -0.145. It has to be cut before the cushion is added.
    part.inlay(seat, {behindPlane(kForward * seam, -kForward), behindPlane(kForward * (seam + 0.01f), kForward)},
               kVoid);
    part.add(seat, cover);
}

// `skin` is a copy because it is used up here: the slanted rear end goes first, then faces
// pointing within about 44 degrees of straight down, and the rest is painted.
void addTail(Bike& bike, MeshBuilder skin) {
    VehiclePart& tail = bike[node::kTail];
    const Vec3 lamp = bike.size.tailLamp;
    tail.inlay(skin, {behindPlane(lamp + kForward * 0.075f, Vec3{0, 0.9, 1}.normalized())}, kPlastic);
    tail.add(takeFaces(skin, [](Vec3, Vec3 normal) { return normal.y < -0.72f; }), kPlastic);
    tail.add(skin, kPaint);
    tail.add(hull(section::tail(),
                  {{lamp.z - 0.012f, lamp.y - 0.024f, lamp.y + 0.012f, 0.042},
                   {lamp.z + 0.02f, lamp.y - 0.042f, lamp.y + 0.016f, 0.07},
                   {lamp.z + 0.09f, lamp.y - 0.04f, lamp.y - 0.002f, 0.078}},
                  2),
             kTailLamp);
    bike.model.addPart("Lanterna", node::kTail, lamp - kForward * 0.012f);
}

// Creates the "alca" part that addLuggageRack goes on to fill. Call one or the other, as the rack
// already includes the rails.
void addGrabRails(Bike& bike, const Finish& metal) {
    const Vec3 seat = bike.size.pillionSeat;
    const Path rail{seat + Vec3{0.125, -0.085, 0.06}, seat + Vec3{0.175, -0.035, -0.01},
                    seat + Vec3{0.145, 0.015, -0.2}, seat + Vec3{0.06, -0.02, -0.23}};
    bike.model.addPart("alca", node::kBody)
        .addPair(sweep(superellipse({0.03, 0.02}, 2.5f, 8), bendPath(rail, 0.04f)), metal);
}

void addLuggageRack(Bike& bike, const Finish& metal) {
    addGrabRails(bike, metal);
    VehiclePart& rack = bike["alca"];
    const Vec3 centre = bike.size.pillionSeat + Vec3{0, 0.015, -0.3};
    // Seen from above, the hoop is 0.27 wide at the front and narrows to 0.18 at the back.
    const Outline plan = bendOutline({{-0.135, 0.1}, {0.135, 0.1}, {0.09, -0.11}, {-0.09, -0.11}}, 0.035f, 2);
    rack.add(sweep(superellipse({0.026, 0.018}, 3, 8), placeOutline(plan, centre, kRight, kForward),
                   {.ends = Ends::Closed, .upright = true}),
             metal);
    rack.addPair(beam(centre + Vec3{0.04, 0, 0.1}, centre + Vec3{0.03, 0, -0.11}, {0.03, 0.012}), metal);
    rack.addPair(beam(centre + Vec3{0.1, 0, -0.02}, centre + Vec3{0.06, -0.08, 0.04}, {0.014, 0.03}), metal);
}

void addFrontFender(Bike& bike, float fromDegrees, float toDegrees, const Finish& surfaceFinish) {
    const BikeWheelSize& wheel = bike.size.front;
    // Wide enough to clear the tyre, but kept inside the fork legs. A 0.12 tyre asks for 0.076;
    // with legs 0.1 from the centre the limit of 0.074 wins.
    const float half = std::min(wheel.width / 2 + 0.016f, bike.size.forkHalfSpacing - 0.026f);
    VehiclePart& fender = bike[node::kFrontFender];
    fender.add(mudguard(wheel, half, fromDegrees, toDegrees, 13), surfaceFinish);
    const auto at = [&](float degrees, float radius) {
        return sideView(wheel.axle() + spokeDirection(degrees) * radius);
    };
    // The stays are laid out in angles around the fork leg's own direction, so they follow the
    // rake. Their outer edge lies 0.018 inside the tread radius, where it overlaps the fender's
    // sides.
    const float leg = -bike.size.rakeDegrees, edge = wheel.radius - 0.018f;
    fender.addPair(
        sidePlate({at(leg - 12, edge), at(leg + 10, edge), at(leg + 36, edge), at(leg + 14, 0.17f), at(leg - 4, 0.16f)},
                  half, 0.005f),
        surfaceFinish);
}

void addRearFender(Bike& bike) {
    const Vec3 tip = bike.size.fenderTip;
    const Vec3 root = bike.size.tailLamp + Vec3{0, -0.06, 0.17};
    const Vec3 knee = tip + Vec3{0, 0.2, 0.08};
    const Outline arch{{-0.06, -0.02}, {-0.045, 0}, {0, 0.005}, {0.045, 0}, {0.06, -0.02}, {0, -0.006}};
    const Path spine =
        bendPath({root, lerp(root, knee, 0.5f), knee, lerp(knee, tip, 0.4f), lerp(knee, tip, 0.8f), tip}, 0.035f, 2);
    const auto width = [](float along) { return sampleCurve({{0, 1.1}, {0.3, 0.85}, {0.8, 1.25}, {1, 0.8}}, along); };
    VehiclePart& fender = bike[node::kRearFender];
    fender.add(sweep(arch, spine, {.size = width}), kPlastic);

    // Points backwards and slightly up. As the knee is always 0.2 above and 0.08 ahead of the tip,
    // this comes to about (0, 0.37, -0.93).
    const Vec3 outwards = cross(kRight, tip - knee).normalized();
    const Vec3 centre = lerp(knee, tip, 0.46f) + outwards * 0.013f;
    // Assigned rather than appended, so a second call replaces the number plate.
    bike[node::kPlate].mesh = facing(numberPlate(bike.style.registration, {0.18, 0.15}), centre, outwards);
    fender.add(facing(box({0.06, 0.016, 0.01}, 0.003f), lerp(knee, tip, 0.9f) + outwards * 0.008f, outwards),
               gloss(kTailLamp.color));
    const Vec3 signal = knee + Vec3{0.15, 0, 0.025};
    addSignals(fender, signal, -1);
    addMarkerPair(bike, "Seta Tras", node::kRearFender, signal);
    bike[node::kSwingArm].add(mudguard(bike.size.rear, bike.size.rear.width / 2 + 0.014f, 5, 80, 5), kPlastic);
}

void addFrontSignals(Bike& bike) {
    // Clip-on bikes get no signal bodies here, but their markers are still added.
    if (!bike.style.clipOns) addSignals(bike[node::kFront], bike.size.frontSignal, 1);
    addMarkerPair(bike, "Seta Frente", node::kFront, bike.size.frontSignal);
}

void addMirrors(VehiclePart& part, Vec3 foot, Vec3 head) {
    const Outline glass = bendOutline({{-0.062, -0.02}, {0.04, -0.038}, {0.07, 0.03}, {-0.03, 0.036}}, 0.02f, 2);
    const auto ring = [&](float scale, float z) { return placeOutline(glass, {0, 0, z}, kRight * scale, kUp * scale); };
    // The first ring shares the glass outline, so the flat glass closes the front without a gap
    // and just the far end needs a cap. The next ring stands 0.004 past the glass as a rim.
    MeshBuilder mirror =
        finished(loft({ring(1, 0), ring(1.08f, -0.004f), ring(1.12f, 0.006f), ring(0.85f, 0.024f), ring(0.3f, 0.036f)},
                      Caps::End),
                 kBlack);
    mirror.add(finished(polygon(glass), kMirror));
    part.mesh.add(facing(mirror, head, Vec3{-0.25, 0.4, -1}.normalized()).addMirrorX());
    const Vec3 socket = head + Vec3{-0.035, -0.012, 0.022};
    // The elbow is 60% of the way along but only 20% of the way sideways, so the stem rises first
    // and then leans out.
    const Vec3 elbow = lerp(foot, socket, 0.6f).withX(foot.x + (socket.x - foot.x) * 0.2f);
    part.addPair(tube(bendPath({foot, elbow, socket}, 0.03f), 0.0055f, 6, Caps::None), kBlack);
    part.addPair(cone(foot, lerp(foot, elbow, 0.3f), 0.01f, 0.008f, 6), kBlack);
}

void addBarMirrors(Bike& bike) {
    const Vec3 grip = bike.size.grip;
    addMirrors(bike[node::kMirrors], grip - bike.size.gripAxis * 0.118f + Vec3{0, 0.01, 0.01},
               grip + Vec3{0.02, 0.19, 0.075});
}

void addHeadlamp(Bike& bike, MeshBuilder& nose, const Outline& outline, float z, const std::vector<Vec3>& projectors) {
    addHeadlampTo(bike[node::kFront], nose, outline, z, projectors);
    const Vec3 lamp = bike.size.headlamp;
    // The centre marker is there for every bike. A lamp off the centre line gets a left and a
    // right one as well.
    bike.model.addPart("Farol", node::kFront, lamp.withX(0));
    if (lamp.x == 0) return;
    bike.model.addPart("Farol Esquerdo", node::kFront, mirrored(lamp));
    bike.model.addPart("Farol Direito", node::kFront, lamp);
}

// Splits the lamp out of `nose`, which loses those faces, so the caller should add the nose's own
// finish afterwards. Each projector holds its x and y in the first two values and its radius in z.
void addHeadlampTo(VehiclePart& front, MeshBuilder& nose, const Outline& outline, float z,
                   const std::vector<Vec3>& projectors) {
    constexpr Finish kReflector{0x8d99a6, 0.85f, 0.9f, VehicleSlot::Lens};
    for (const Vec3 projector : projectors) {
        // The projector is set on the nose's surface by a ray from the front, nudged off the
        // centre seam. This must happen while the nose is whole, before the inlays below open it.
        const Vec3 centre = pointOn(nose, {projector.x + 1e-4f, projector.y, 2}, -kForward).withX(projector.x);
        const float radius = projector.z;
        MeshBuilder lamp = finished(
            turned({{radius * 1.25f, -0.04}, {radius * 1.25f, 0.006}, {radius, 0.008}}, centre, kForward), kPianoBlack);
        lamp.add(
            finished(turned({{radius, 0.007}, {radius * 0.7f, 0.007f + radius * 0.35f}, {0, 0.007f + radius * 0.55f}},
                            centre, kForward),
                     kHeadlamp));
        // A projector at x = 0 stays single; those on the right are mirrored.
        front.mesh.add(projector.x > 0 ? lamp.addMirrorX() : lamp);
    }
    // Cut from the inside out: the shrunken outline takes the reflector, the full one then gets
    // the 0.007 rim that is left, and the widened one a 0.009 border. In reverse order the border
    // would take everything.
    front.inlay(nose, seenFromFront(offsetOutline(outline, -0.007f), z), kReflector);
    front.inlay(nose, seenFromFront(outline, z), kHeadlamp);
    front.inlay(nose, seenFromFront(offsetOutline(outline, 0.009f), z - 0.01f), kPianoBlack);
}

// The x of `foot` and `top` is the half width at that height, and `wrap` is how far the side edges
// sweep back; halfway out it is a quarter of that.
void addWindscreen(Bike& bike, Vec3 foot, Vec3 top, float wrap) {
    const auto pointAt = [&](float u, float v) {
        const float across = 1 - 2 * u, bulge = v * (1 - v);
        // The outermost edges climb just 80% of the way to `top`, which rounds the upper corners.
        const Vec3 middle = lerp(foot, top, v * (1 - 0.2f * std::pow(std::abs(across), 3.f)));
        return Vec3{across * (middle.x + 0.12f * bulge), middle.y + 0.03f * bulge,
                    middle.z + 0.06f * bulge - wrap * across * across};
    };
    VehiclePart& screen = bike.model.addPart("bolha", node::kFront);
    screen.add(surface(10, 5, pointAt).addBackFaces(0.002f), kGlass);
    // The trim goes up the right edge, over the top and down the left, leaving the bottom open.
    // Its 21 points use the same 10 by 5 divisions as the surface, so it follows the glass, and
    // neither corner is repeated.
    Path edge;
    for (int i = 0; i < 5; ++i) edge.push_back(pointAt(0, i / 5.f));
    for (int i = 0; i < 10; ++i) edge.push_back(pointAt(i / 10.f, 1));
    for (int i = 5; i >= 0; --i) edge.push_back(pointAt(1, i / 5.f));
    screen.add(tube(edge, 0.003f, 4), kBlack);
    screen.addPair(
        beam(pointAt(0.25f, 0) + Vec3{0, -0.03, -0.01}, pointAt(0.25f, 0.35f) - kForward * 0.008f, {0.018, 0.012}),
        kBlack);
}

void addSumpGuard(Bike& bike, const Finish& surfaceFinish) {
    static const Outline kTray{{0, 0}, {0.7, 0}, {1, 0.35}, {1, 1}, {0, 1}};
    const Vec3 crank = bike.crank();
    // The tray's floor is 0.045 below the crankcase. Headers centred 0.012 below it, with a radius
    // of 0.018, reach down to 0.03, which leaves 0.015 between them.
    const float scale = bike.style.engine.size, low = crank.y - 0.135f * scale - 0.045f;
    const float half = 0.115f + 0.015f * bike.style.engine.cylinders, ahead = crank.z + 0.125f * scale;
    bike[node::kBody].add(hull(kTray,
                               {{crank.z - 0.16f, low, low + 0.04f, half},
                                {ahead - 0.06f, low, low + 0.09f, half + 0.01f},
                                {ahead + 0.04f, low + 0.03f, low + 0.16f, half},
                                {ahead + 0.095f, low + 0.15f, low + 0.19f, half - 0.03f}},
                               1),
                          surfaceFinish);
}

void addCrashBars(Bike& bike, const Path& corners, const Finish& metal) {
    bike[node::kBody].addPair(tube(bendPath(corners, 0.06f), 0.0125f, 7), metal);
}

// Continues from the headers' collector to the silencer, then builds its body, outlet and hanger.
// silencer.from and silencer.to must differ, since their difference gives the direction for the
// rest.
void addExhaust(Bike& bike, const Silencer& silencer) {
    VehiclePart& exhaust = bike[node::kExhaust];
    const Vec3 collector = addHeaders(bike);
    const Vec3 along = (silencer.to - silencer.from).normalized();
    // The max keeps the elbow at least 0.08 ahead of the silencer's inlet so the pipe does not
    // double back. With the collector at z = 0 and the inlet at -0.1, the elbow sits at -0.02
    // instead of -0.2.
    const Vec3 elbow{silencer.from.x - 0.03f, collector.y, std::max(collector.z - 0.2f, silencer.from.z + 0.08f)};
    // It starts 0.04 ahead of the collector, and being thicker than the headers it sleeves over
    // their joint. The last two points enter the silencer along its axis.
    exhaust.add(tube(bendPath({collector + kForward * 0.04f, elbow, silencer.from - along * 0.03f,
                               silencer.from + along * 0.03f},
                              0.08f),
                     0.025f),
                silencer.cap);

    const Outline outline = superellipse(silencer.section, 2.7f, 14);
    const Quat aim = Quat::look(along);
    // `share` is the position along the silencer and `scale` the size of its section there.
    const auto ring = [&](float share, float scale) {
        return placeOutline(outline, lerpUnclamped(silencer.from, silencer.to, share), aim.right() * scale,
                            aim.up() * scale);
    };
    exhaust.add(loft({ring(0, 0.42f), ring(0.12f, 0.72f), ring(0.2f, 0.8f)}, Caps::Start), silencer.cap);
    exhaust.add(loft({ring(0.2f, 0.82f), ring(0.55f, 0.96f), ring(0.86f, 1)}, Caps::None), silencer.can);
    exhaust.add(loft({ring(0.86f, 1.02f), ring(0.94f, 0.98f), ring(1, 0.66f)}, Caps::Both), silencer.cap);
    // A strap around the can, which is about 0.96 to 0.97 of full size here, so the band stands
    // slightly proud. The hanger to the pillion peg starts inside it, at 0.6.
    exhaust.add(loft({ring(0.58f, 0.99f), ring(0.63f, 1)}, Caps::None), kGraphite);
    exhaust.add(turned({{0.024, 0}, {0.024, 0.018}, {0.019, 0.018}}, silencer.to, along, 12), kSteel);
    exhaust.add(turned({{0.019, 0.018}, {0.018, 0.002}, {0, 0.002}}, silencer.to, along, 12), kVoid);
    exhaust.add(
        beam(lerp(silencer.from, silencer.to, 0.6f), bike.size.pillionPeg - Vec3{0.065, 0.011, 0}, {0.008, 0.025}),
        kGraphite);
    // The tip lies 0.002 beyond the outlet's rim and is turned along the silencer. mapExhaustHeat
    // measures the hot mouth from this pivot.
    bike.model.addPart(node::kExhaustTip, node::kExhaust, silencer.to + along * 0.02f, aim);
}

} // namespace content
