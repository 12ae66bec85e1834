/*
 * Models the frame, seat rails, swing arm, shock, footrests, pedals and stand. Each builder works
 * in the bike's space from the points in its dimensions, and puts its geometry in the part that
 * will carry it: what is fixed goes to the body, what swings or slides to a node of its own. The
 * nodes must therefore exist before addChassis runs. Symmetrical pieces are laid out on the right
 * and added as pairs, while the chain side and the stand are on the left, at negative x.
 */
#include "content/bikes/Mechanics.h"
#include "content/kit/Detail.h"

namespace content {

using namespace finish;

namespace {

// Half the distance between the two pivot plates. The frame tubes, footrest hangers and stand
// bracket all take their x from it, so they move together with the plates.
constexpr float kPivotPlateX = 0.125f;

// The ends have no caps: one that is not buried in another piece shows as a hole.
MeshBuilder bentTube(const Path& corners, float radius) {
    return tube(bendPath(corners, 0.08f, 2), radius, 8, Caps::None);
}

/// Moves a side view to a point.
Outline around(Vec3 origin, Outline outline) {
    for (Vec2& point : outline) point += sideView(origin);
    return outline;
}

// The three frame types share the head tube, the pivot plates and the points between them; only
// the members that join these differ.
void addMainFrame(Bike& bike) {
    VehiclePart& body = bike[bikeNode::kBody];
    const BikeDimensions& size = bike.size;
    const Finish& metal = bike.style.frameFinish;
    const Vec3 headTop = size.steeringAxisAt(size.topYokeHeight - 0.06f);
    const Vec3 headFoot = size.steeringAxisAt(size.topYokeHeight - 0.17f);
    const Vec3 pivot = size.swingArmPivot.withX(kPivotPlateX);
    const Vec3 shoulder = pivot + Vec3{0, 0.2, 0.03};
    // The frame's half width at the waist grows with the engine: one cylinder of size 1 gives
    // 0.075 + 0.024 + 0.015 = 0.114, four give 0.186.
    const float spread = 0.075f + 0.024f * bike.style.engine.cylinders + 0.015f * bike.style.engine.size;
    const Vec3 waist = lerp(headTop, shoulder, 0.45f).withX(spread);
    const Vec3 mount = bike.crank() + Vec3{0.07, 0.05, 0.14f * bike.style.engine.size};

    // Reaches from 0.19 to 0.015 below the top yoke, and so covers headFoot at 0.17 and headTop at
    // 0.06, where the tubes begin.
    body.add(cylinder(size.steeringAxisAt(size.topYokeHeight - 0.19f), size.steeringAxisAt(size.topYokeHeight - 0.015f),
                      0.03f),
             metal);
    switch (bike.style.frame) {
    case BikeFrame::Cradle:
        body.addPair(bentTube({headTop, lerp(headTop, shoulder, 0.75f).withX(0.06f), shoulder, pivot}, 0.017f), metal);
        // The lower tube runs down in front of the engine, under it and back up to the pivot. Its
        // front corners follow the crank and the engine's size.
        body.addPair(bentTube({headFoot, mount.withX(0.035f) + Vec3{0, 0, 0.02}, mount + Vec3{0, -0.2, -0.03},
                               pivot + Vec3{-0.03, -0.17, 0.06}, pivot},
                              0.016f),
                     metal);
        break;
    case BikeFrame::Trellis: {
        // The lower rail and the thin braces are both led through this point, which ties the
        // lattice together.
        const Vec3 hanger = waist + Vec3{0, -0.15, 0.07};
        body.addPair(bentTube({headTop, waist, shoulder, pivot}, 0.019f), metal);
        body.addPair(bentTube({headFoot, hanger, shoulder - kUp * 0.05f}, 0.015f), metal);
        body.addPair(tube({lerp(headTop, waist, 0.6f), hanger, lerp(waist, shoulder, 0.4f)}, 0.011f, 6), metal);
        break;
    }
    case BikeFrame::Beam:
        body.addPair(sweep(roundedRect({0.04, 0.115}, 0.014f, 1),
                           bendPath({lerp(headTop, headFoot, 0.5f), waist, shoulder, pivot}, 0.12f)),
                     metal);
        break;
    }
    // Offsets from the pivot, forwards and then up. At 0.03 forwards the top edge is about 0.203
    // high, just over the shoulder at 0.2, so the tubes' bend there meets the plate.
    const Outline plate{{-0.06, 0.02}, {-0.03, 0.19}, {0.06, 0.21}, {0.05, -0.04}, {0.03, -0.13}, {-0.04, -0.12}};
    body.addPair(sidePlate(around(pivot, bendOutline(plate, 0.025f, 2)), kPivotPlateX, 0.035f, 0.008f), metal);
    body.addPair(bolt(pivot + kRight * 0.017f, kRight, 0.017f), kSteel);
}

/// The seat rails, and the air box and battery that keep daylight from showing under the tank.
void addSubframe(Bike& bike) {
    VehiclePart& body = bike[bikeNode::kBody];
    const BikeDimensions& size = bike.size;
    const Vec3 pivot = size.swingArmPivot;
    // Both the seat rail and the stay below it run to this point, the stay slightly offset.
    const Vec3 end = size.pillionSeat + Vec3{0.075, -0.125, -0.08};
    body.addPair(bentTube({size.seat + Vec3{0.07, -0.15, 0.22}, size.seat + Vec3{0.1, -0.12, -0.05}, end}, 0.012f),
                 bike.style.frameFinish);
    body.addPair(bentTube({pivot + Vec3{0.115, 0.1, 0}, end + Vec3{0.02, -0.015, 0.05}}, 0.012f),
                 bike.style.frameFinish);
    // These points are already in the bike's side view, so around() is not needed. They follow the
    // seat and the pivot, and the box fills the space between on any bike.
    const Outline airBox{{size.seat.z - 0.16f, size.seat.y - 0.06f}, {pivot.z + 0.36f, size.seat.y - 0.03f},
                         {pivot.z + 0.22f, pivot.y + 0.2f},          {pivot.z + 0.1f, pivot.y + 0.08f},
                         {pivot.z + 0.02f, pivot.y + 0.1f},          {pivot.z - 0.04f, pivot.y + 0.22f}};
    body.add(sidePlate(airBox, 0, 0.15f, 0.015f), kPlastic);
}

/// Alternating links round both sprockets.
void addChain(VehiclePart& arm, const BikeDimensions& size) {
    constexpr float kLink = 0.03f, kDriveRadius = 0.04f;
    const Vec3 rear = size.rear.axle().withX(-chainOffset(size));
    const Vec3 drive = size.swingArmPivot.withX(rear.x) + Vec3{0, -0.01, 0.07};
    // An open run: from the top of the drive sprocket to the rear one, round its back in ten steps
    // of 18 degrees, and forwards to the bottom of the drive sprocket.
    Path run{drive + kUp * kDriveRadius};
    for (float degrees = 0; degrees >= -180; degrees -= 18)
        run.push_back(rear + spokeDirection(degrees) * kSprocketRadius);
    run.push_back(drive - kUp * kDriveRadius);
    arm.add(sweep(roundedRect({0.012, 0.011}, 0, 0), run, {.caps = Caps::None}), kBlack);
    for (size_t i = 1; i < run.size(); ++i) {
        // Rounding down stretches the links to fill the segment: a length of 0.5 gets 16 links of
        // 0.03125. The short segments round the sprocket still get one each.
        const int links = std::max(1, static_cast<int>(distance(run[i - 1], run[i]) / kLink));
        for (int link = 0; link < links; ++link) {
            const auto at = [&](float share) { return lerp(run[i - 1], run[i], (link + share) / links); };
            // Each steel block covers 70% of its link, and the black strip beneath shows in the
            // gaps.
            arm.add(sweep(roundedRect({0.017, 0.014}, 0, 0), {at(0.1f), at(0.8f)}, {.caps = Caps::None}), kSteel);
        }
    }
    const Vec3 lift = kUp * 0.022f;
    arm.add(beam(lerp(run[0], run[1], 0.2f) + lift, run[1] + lift - kForward * 0.03f, {0.036, 0.022}, 0.006f),
            kPlastic);
}

void addSwingArm(Bike& bike) {
    VehiclePart& arm = bike[bikeNode::kSwingArm];
    const BikeDimensions& size = bike.size;
    const Finish& metal = bike.style.swingArm;
    const float x = chainOffset(size) + 0.028f;
    const Vec3 pivot = size.swingArmPivot, axle = size.rear.axle();
    // Weight is tested first, so a bike under 140 kg gets the slim arm even with a beam frame.
    const float depth = size.massKg < 140 ? 0.045f : bike.style.frame == BikeFrame::Beam ? 0.13f : 0.085f;
    const Path path = smoothPath({pivot.withX(0.088f), lerp(pivot, axle, 0.4f).withX(x - 0.008f) + kUp * (depth * 0.2f),
                                  axle.withX(x) - kForward * 0.045f},
                                 3);
    const auto taper = [&](float along) {
        // Brings the leg to a depth of 0.05 at the axle: a depth of 0.13 is scaled by about 0.38
        // there. The cap at 1 keeps a 0.045 leg from growing thicker.
        return sampleCurve({{0, 0.8}, {0.4, 1}, {1, std::min(1.f, 0.05f / depth)}}, along);
    };
    // A shaft-driven bike has one leg, mirrored to the left where the chain would run, and a
    // housing at the axle in place of the chain.
    if (bike.style.engine.flat) {
        arm.add(sweep(roundedRect({0.06, 0.1}, 0.025f, 2), path, {.size = taper}).scale({-1, 1, 1}), metal);
        arm.add(turned({{0.09, 0}, {0.09, 0.05}, {0.07, 0.075}, {0.035, 0.075}, {0.03, 0.05}, {0, 0.05}},
                       axle.withX(-0.07f), -kRight, 18),
                metal);
    } else {
        arm.addPair(sweep(roundedRect({0.036, depth}, 0.01f, 1), path, {.size = taper}), metal);
        arm.addPair(box({0.012, 0.03, 0.07}, 0.003f).move(axle.withX(x + 0.012f)), kAlloy);
        arm.addPair(bolt(axle.withX(x + 0.018f), kRight, 0.014f), kSteel);
        addChain(arm, size);
    }
    arm.add(
        beam(lerp(pivot, axle, 0.17f).withX(-0.1f), lerp(pivot, axle, 0.17f).withX(0.1f), {0.09, depth * 0.7f}, 0.012f),
        metal);
    // As a piece of the arm it follows the axle up and down without spinning with the wheel.
    arm.add(
        box({0.035, 0.045, 0.085}, 0.01f).rotate(20, 0, 0).move(axle.withX(x - 0.032f) + spokeDirection(25) * 0.095f),
        kGraphite);
}

// The body stays with the frame and the rod with the swing arm. The outer tube ends at 0.55 of the
// length and the thinner rod starts at 0.4, an overlap that lets them slide without parting at
// once.
void addShock(Bike& bike) {
    constexpr int kCoils = 7;
    // The count and the angle below both use this number, so the spring keeps its seven turns at
    // any coarseness. With 8 points a turn, each step is 45 degrees.
    const int pointsPerCoil = CoarserCurves::roundSegments(8);
    const Vec3 top = bike.size.shockTop, bottom = bike.size.shockBottom;
    // A shock off the centre line stands for a pair; one at x = 0 is single and thicker.
    const bool twin = top.x > 0;
    const float radius = twin ? 0.023f : 0.036f;
    const Quat aim = aimY(bottom - top);
    Path helix;
    for (int i = 0; i <= kCoils * pointsPerCoil; ++i) {
        const Vec3 centre = lerp(top, bottom, 0.16f + 0.64f * i / (kCoils * pointsPerCoil));
        helix.push_back(centre + aim * Quat::euler(0, 360.f * i / pointsPerCoil, 0) * (kRight * radius));
    }
    VehiclePart& body = bike[bikeNode::kShockBody];
    body.add(tube(helix, radius * 0.2f, 4, Caps::None), bike.style.spring);
    body.add(cylinder(top, lerp(top, bottom, 0.55f), radius * 0.6f, 8), kBlack);
    body.add(cylinder(lerp(top, bottom, 0.08f), lerp(top, bottom, 0.17f), radius * 1.2f, 10), kAlloy);
    VehiclePart& rod = bike[bikeNode::kShockRod];
    rod.add(cylinder(lerp(top, bottom, 0.4f), bottom, radius * 0.35f, 6), kChrome);
    rod.add(cone(lerp(top, bottom, 0.79f), lerp(top, bottom, 0.95f), radius * 1.2f, radius * 0.7f, 10), kAlloy);
    rod.add(cylinder(bottom - kRight * 0.015f, bottom + kRight * 0.015f, 0.015f, 8), kSteel);
    if (!twin) return;
    // Mirrors all that the part holds, so it comes after the last piece. One node at x = 0 carries
    // both sides.
    body.mesh.addMirrorX();
    rod.mesh.addMirrorX();
}

void addFootrests(Bike& bike) {
    VehiclePart& body = bike[bikeNode::kBody];
    const BikeDimensions& size = bike.size;
    for (const Vec3 peg : {size.peg, size.pillionPeg}) {
        // The given point is the top of the peg: the rubber's centre ends up 0.007 below it, and
        // half its height of 0.015 brings the surface back to within 0.0005.
        const Vec3 centre = peg - kUp * 0.011f;
        body.addPair(beam(centre - kRight * 0.065f, centre + kRight * 0.05f, {0.028, 0.016}, 0.005f), kAlloy);
        body.addPair(beam(centre - kRight * 0.035f + kUp * 0.004f, centre + kRight * 0.045f + kUp * 0.004f,
                          {0.034, 0.015}, 0.005f),
                     kRubber);
    }
    const Vec3 pivot = size.swingArmPivot.withX(kPivotPlateX + 0.012f);
    const Vec3 rider = size.peg + Vec3{-0.07, -0.011, 0}, pillion = size.pillionPeg + Vec3{-0.065, -0.011, 0};
    body.addPair(beam(pivot + kUp * 0.04f, rider, {0.016, 0.04}, 0.005f), kAlloy);
    body.addPair(beam(pivot - kUp * 0.09f, rider, {0.016, 0.03}, 0.005f), kAlloy);
    // Lies 55% of the way along the lower stay of addSubframe, whose end has these same offsets
    // from the pillion seat. Change the two together, or the hanger comes away from the stay.
    const Vec3 rail = lerp(pivot + kUp * 0.1f, size.pillionSeat + Vec3{0.095, -0.14, -0.03}, 0.55f);
    body.addPair(
        tube({rail - kForward * 0.04f + kUp * 0.025f, pillion, lerp(pivot + kUp * 0.1f, rail, 0.4f)}, 0.01f, 6),
        bike.style.frameFinish);
}

void addPedalsAndStand(Bike& bike) {
    const Vec3 pivot = bike.size.pedalPivot();
    const Vec3 toe = pivot + Vec3{0.02, 0.005, 0.14};
    // The two pieces differ in finish, so each gets its own before they are joined in one mesh.
    MeshBuilder pedal =
        finished(sweep(roundedRect({0.008, 0.018}, 0, 0), {pivot, pivot + Vec3{0, -0.015, 0.07}, toe}), kSteel);
    pedal.add(finished(cylinder(toe - kRight * 0.005f, toe + kRight * 0.045f, 0.011f, 8), kRubber));
    bike[bikeNode::kBrakePedal].mesh.add(pedal);
    // Mirrored only after the brake pedal has taken its copy.
    bike[bikeNode::kGearLever].mesh.add(pedal.scale({-1, 1, 1}));

    // It swings out to 60 degrees below level, where it has to reach the ground.
    const Vec3 hinge = bike.size.standHinge();
    // Modelled folded, pointing straight back. With the hinge at 0.3 the leg is 0.3 / 0.866 -
    // 0.012 = 0.334 long, and swung down it drops 0.29, which leaves the foot's centre about 0.01
    // above the ground.
    const Vec3 foot = hinge - kForward * (hinge.y / engine::math::sinDeg(60) - 0.012f);
    VehiclePart& stand = bike[bikeNode::kStand];
    stand.add(cone(hinge + kForward * 0.01f, foot, 0.012f, 0.009f, 8), kBlack);
    stand.add(box({0.036, 0.036, 0.008}, 0.003f).move(foot), kBlack);
    // The bracket belongs to the body, and stays in place when the stand swings.
    bike[bikeNode::kBody].add(
        beam(hinge, bike.size.swingArmPivot.withX(-kPivotPlateX) - kUp * 0.1f, {0.025, 0.035}, 0.006f), kBlack);
}

} // namespace

void addChassis(Bike& bike) {
    addMainFrame(bike);
    addSubframe(bike);
    addSwingArm(bike);
    addShock(bike);
    addFootrests(bike);
    addPedalsAndStand(bike);
}

} // namespace content
