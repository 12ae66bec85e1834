/*
 * Builds what the rider steers with, from the front axle up to the instruments, as meshes added to
 * named nodes of a `Bike`. Every builder takes its positions from `bike.size` and its variants
 * from `bike.style`, so the pieces meet because they share the same fork line, grip and lever
 * points. The node chosen decides what moves together: tubes, bar and controls go on the
 * handlebar, sliders and caliper on the fork legs, and the cluster on the front. Most pieces are
 * drawn for the right side and then mirrored in x, either by `addPair` or by hand where the two
 * sides differ.
 */
#include "content/bikes/Mechanics.h"
#include "game/hud/panels/TelaDaZj6.h"

namespace content {

using namespace finish;

namespace {

// Drop from the top yoke to the lower one, less 3 cm: the lower yoke's upper face lies at
// `topYokeHeight` - 0.17.
constexpr float kYokeGap = 0.2f;
constexpr float kBarRadius = 0.0115f;

/// A plate across both fork legs and the steering stem.
MeshBuilder yoke(const BikeDimensions& size, float height, float thickness) {
    const float x = size.forkHalfSpacing;
    const Vec3 centre = size.forkAt(height).withX(0);
    const Outline plan{{-x - 0.036f, -0.022}, {-x - 0.036f, 0.034}, {-x + 0.025f, 0.034}, {-0.035, 0.002},
                       {0.035, 0.002},        {x - 0.025f, 0.034},  {x + 0.036f, 0.034},  {x + 0.036f, -0.022},
                       {0.04, -0.074},        {-0.04, -0.074}};
    // The prism runs from -thickness to 0, so `height` gives the yoke's upper face and a thicker
    // plate grows downwards. It is tilted about its own origin first and moved afterwards.
    return prism(bendOutline(plan, 0.022f, 2), -thickness, 0, 0.004f).rotate(size.rake()).move(centre);
}

void addFork(Bike& bike) {
    const BikeDimensions& size = bike.size;
    VehiclePart& upper = bike[bikeNode::kHandlebar];
    VehiclePart& lower = bike[bikeNode::kForkLegs];
    const Vec3 up = size.rake().up();
    const Vec3 axle = size.forkAt(size.front.radius), top = size.forkAt(size.topYokeHeight);
    const float length = distance(axle, top);
    if (bike.style.invertedFork) {
        // Profile points are (radius, distance from the axle along the fork). The outer tube
        // starts at 0.24 while the chrome leg below reaches 0.4, so 16 cm overlap and the legs can
        // slide that far down before a gap shows.
        upper.addPair(
            turned({{0.018, 0.24}, {0.03, 0.24}, {0.03, 0.28}, {0.026, 0.3}, {0.027, length + 0.004f}}, axle, up),
            bike.style.fork);
        lower.addPair(cylinder(axle, axle + up * 0.4f, 0.0215f, 12, Caps::None), kChrome);
        lower.addPair(turned({{0, -0.028}, {0.024, -0.024}, {0.028, 0.02}, {0.027, 0.09}, {0.02, 0.095}}, axle, up, 10),
                      kGraphite);
    } else {
        // Here the chrome tube belongs to the handlebar and starts at 0.2, inside the slider that
        // ends at 0.31. Its open top stands 4 mm above the yoke, within the 7 mm cap added further
        // down.
        upper.addPair(cylinder(axle + up * 0.2f, top + up * 0.004f, 0.018f, 12, Caps::None), kChrome);
        lower.addPair(turned({{0, -0.026}, {0.02, -0.022}, {0.024, 0.05}, {0.025, 0.27}, {0.029, 0.285}, {0.029, 0.31}},
                             axle, up, 12),
                      bike.style.fork);
        lower.addPair(turned({{0.029, 0.31}, {0.026, 0.33}, {0.017, 0.335}}, axle, up, 12), kRubber);
    }
    // A single spindle through both legs, 3 cm past each leg's centre line, so it is added once
    // and not as a pair.
    lower.add(cylinder(mirrored(axle) - kRight * 0.03f, axle + kRight * 0.03f, 0.011f, 6), kSteel);
    upper.add(yoke(size, size.topYokeHeight, 0.024f), kGraphite);
    upper.add(yoke(size, size.topYokeHeight - kYokeGap + 0.03f, 0.035f), kBlack);
    upper.addPair(turned({{0.024, 0}, {0.023, 0.007}, {0, 0.007}}, top, up), kAlloy);
    upper.addPair(bolt(top + up * 0.007f, up, 0.011f), bike.style.invertedFork ? anodised(0x2a62d8) : kSteel);
    upper.add(bolt(top.withX(0) + size.rake() * Vec3{0, 0, -0.04}, up, 0.016f), kSteel);
}

void addFrontBrake(Bike& bike) {
    const BikeDimensions& size = bike.size;
    constexpr float kDegrees = -88;
    // The caliper is centred 6 mm outboard of the disc's offset and, by the radius below, 12 mm
    // inside the disc's edge, so it follows any disc size.
    const Vec3 axle = size.front.axle().withX(kFrontDiscOffset + 0.006f);
    const Vec3 centre = axle + spokeDirection(kDegrees) * (frontDiscRadius(size) - 0.012f);
    MeshBuilder caliper = finished(box({0.042, 0.1, 0.052}, 0.012f).rotate(-8, 0, 0).move(centre),
                                   bike.style.invertedFork ? kGold : kGraphite);
    for (const float y : {-0.022f, 0.022f})
        caliper.add(finished(bolt(centre + Vec3{0.021, y, 0}, kRight, 0.012f), kBlack));
    caliper.add(
        finished(beam(centre + kUp * 0.04f, size.forkAt(size.front.radius + 0.11f), {0.012, 0.024}), kGraphite));
    caliper.add(
        finished(beam(centre - kUp * 0.03f, size.forkAt(size.front.radius + 0.01f), {0.012, 0.024}), kGraphite));
    // The hose ends on the fork leg's line, 4 cm behind it. It is part of the caliper's mesh, so
    // it is mirrored with it.
    const Vec3 behindLeg = size.forkAt(size.front.radius + 0.36f) - kForward * 0.04f;
    caliper.add(
        finished(tube(smoothPath({centre + kUp * 0.04f, centre + Vec3{0.025, 0.17, -0.015}, behindLeg}, 2), 0.004f, 4),
                 kRubber));
    // A single disc keeps its caliper on the right; twin discs get the mirrored copy too.
    bike[bikeNode::kForkLegs].mesh.add(bike.style.wheels.twinDiscs ? caliper.addMirrorX() : caliper);
}

void addBar(Bike& bike) {
    const BikeDimensions& size = bike.size;
    VehiclePart& bar = bike[bikeNode::kHandlebar];
    const Vec3 out = size.gripAxis.normalized();
    const Vec3 up = size.rake().up();
    // Clip-ons clamp each fork tube just beneath the top yoke, so they need no risers and return
    // before those are built.
    if (bike.style.clipOns) {
        const Vec3 clamp = size.forkAt(size.topYokeHeight - 0.04f);
        bar.addPair(cylinder(clamp - up * 0.018f, clamp + up * 0.018f, 0.035f, 12), kBlack);
        bar.addPair(tube({clamp, size.grip - out * 0.135f, size.grip}, kBarRadius, 8), kBlack);
        return;
    }
    const Vec3 foot = size.steeringAxisAt(size.topYokeHeight - 0.02f).withX(0.042f);
    // The risers take 40% of the grip's height above the yoke, plus 3.5 cm. A grip 0.1 m above it
    // gives 0.075 m; the bar's bends make up the rest.
    const Vec3 clamp = foot + up * (0.035f + (size.grip.y - size.topYokeHeight) * 0.4f);
    const Vec3 knee = size.grip - out * 0.15f;
    // The clamp point is moved out to x = 0.085, so the middle of the bar stays straight and
    // passes through both clamps at x = ±0.042.
    const Path half{size.grip, knee, clamp.withX(0.085f)};
    Path whole = half;
    // The mirrored points are appended in reverse, giving grip, knee, clamp, clamp, knee, grip. In
    // forward order the tube would jump from the right clamp to the left grip.
    for (size_t i = half.size(); i-- > 0;) whole.push_back(mirrored(half[i]));
    // The tube stops at the middle of each grip, where the rubber hides its open ends.
    bar.add(tube(bendPath(whole, 0.035f), kBarRadius, 10, Caps::None), bike.style.handGuards ? kAlloy : kBlack);
    bar.addPair(cone(foot, clamp, 0.017f, 0.014f, 10, Caps::None), kGraphite);
    bar.addPair(box({0.026, 0.036, 0.056}, 0.008f, 2).rotate(size.rake()).move(clamp), kGraphite);
    for (const float z : {-0.018f, 0.018f})
        bar.addPair(bolt(clamp + size.rake() * Vec3{0, 0.016, z}, up, 0.0055f), kSteel);
}

/// Grips, switches and lever mounts. They are drawn in the right grip's space: x outwards, z ahead.
void addHandControls(Bike& bike) {
    const BikeDimensions& size = bike.size;
    constexpr float kHalf = BikeDimensions::kGripLength / 2, kRadius = BikeDimensions::kGripRadius;
    // The flange's inner radius of 10 mm is less than the bar's 11.5 mm, so it closes against the
    // bar.
    Outline grip{{0.01, -kHalf - 0.004f}, {0.024, -kHalf - 0.004f}, {0.024, -kHalf}};
    // Odd rings are 1.2 mm thinner, which makes the ribs. Eight steps of `kHalf` / 4.1 cover 1.95
    // of the grip's two halves.
    for (int rib = 0; rib <= 8; ++rib)
        grip.push_back({kRadius - 0.0012f * (rib % 2), -kHalf + 0.002f + rib * kHalf / 4.1f});
    MeshBuilder both = finished(turned(grip, {}, kRight, 12), kRubber);
    both.add(finished(
        turned({{0.016, kHalf}, {0.016, kHalf + 0.014f}, {0.011, kHalf + 0.022f}, {0, kHalf + 0.022f}}, {}, kRight, 12),
        kGraphite));
    // The pod follows the grip's length: its 4 cm box ends 1 mm short of the flange. The lever
    // mounts below use fixed x values and do not follow.
    const Vec3 pod{-kHalf - 0.025f, 0, 0};
    both.add(finished(box({0.04, 0.05, 0.05}, 0.013f, 2).move(pod), kPlastic));
    both.add(finished(box({0.02, 0.03, 0.07}, 0.006f).move({-0.118, 0, 0.02}), kBlack));
    // Offsets are from the pod's centre. The pod is 5 cm deep, so a z near -0.025 puts a button on
    // the face towards the rider.
    const auto button = [&](Vec3 offset, Vec3 extent, const Finish& colour) {
        return finished(box(extent, 0.003f).move(pod + offset), colour);
    };

    MeshBuilder right = both, left = both;
    right.add(button({0, 0.018, -0.016}, {0.016, 0.016, 0.018}, gloss(0xd41c1c)));
    right.add(button({0, -0.006, -0.024}, {0.016, 0.01, 0.01}, matt(0x9a9da2)));
    right.add(finished(box({0.058, 0.034, 0.042}, 0.006f).move({-0.14, 0.028, 0.032}), kBlack));
    right.add(finished(box({0.06, 0.007, 0.044}, 0.003f).move({-0.14, 0.047, 0.032}), kGraphite));
    for (const float x : {-0.158f, -0.122f}) right.add(finished(bolt({x, 0.05, 0.032}, kUp, 0.0035f), kSteel));
    left.add(button({0, 0.018, -0.016}, {0.016, 0.014, 0.018}, matt(0x9a9da2)));
    left.add(button({0, 0, -0.025}, {0.02, 0.008, 0.012}, matt(0x9a9da2)));
    left.add(button({0.003, -0.014, -0.021}, {0.018, 0.008, 0.012}, gloss(0xe8b820)));

    // The lever's axis serves as up, so the controls tilt with the lever, and the cross product
    // gives the direction ahead.
    const Quat space = Quat::look(cross(size.gripAxis.normalized(), size.lever().axis), size.lever().axis);
    VehiclePart& bar = bike[bikeNode::kHandlebar];
    bar.mesh.add(right.rotate(space).move(size.grip));
    // The left set is also placed at the right grip, and the mirroring comes last so that it
    // carries the set across the bike.
    bar.mesh.add(left.rotate(space).move(size.grip).scale({-1, 1, 1}));
}

void addLeversAndCables(Bike& bike) {
    const BikeDimensions& size = bike.size;
    const BikeLever lever = size.lever();
    const Path blade =
        smoothPath({lever.pivot, lever.bladeStart, lerp(lever.bladeStart, lever.tip, 0.55f), lever.tip}, 2);
    // The blade tapers from 1.5 times its section at the pivot to 0.8 at the tip, where the ball
    // rounds it off.
    MeshBuilder shape = sweep(superellipse({lever.bladeRadius * 2, 0.014}, 2, 6), blade,
                              {.size = [](float along) { return 1.5f - 0.7f * along; }});
    shape.add(ellipsoid(Vec3::one() * 0.008f, 8, 4).move(lever.tip));
    shape.add(cylinder(lever.pivot - lever.axis * 0.009f, lever.pivot + lever.axis * 0.009f, 0.013f, 8));
    bike[bikeNode::kBrakeLever].add(shape, kAlloy);
    // `scale` changes `shape` itself, so the right-hand lever has to be added before this.
    bike[bikeNode::kClutchLever].add(shape.scale({-1, 1, 1}), kAlloy);

    VehiclePart& bar = bike[bikeNode::kHandlebar];
    // The cables end between the two yokes, 1 cm above the lower one, and turn with the bar as one
    // piece.
    const Vec3 end = size.forkAt(size.topYokeHeight - 0.16f).withX(0.04f) + kForward * 0.02f;
    const Vec3 inwards = lever.pivot + Vec3{-0.07, -0.025, 0.04};
    const Vec3 over = size.forkAt(size.topYokeHeight - 0.02f) + Vec3{0.035, 0, 0.04};
    bar.addPair(tube(smoothPath({lever.pivot, inwards, over, end}, 4), 0.0038f, 5, Caps::None), kRubber);
    if (!bike.style.handGuards) return;
    const Vec3 outer = size.grip + size.gripAxis * 0.09f;
    // The guard is laid out from the lever's own points, shifted ahead, so it keeps clear of the
    // blade when the lever's dimensions change.
    const Path guard = smoothPath({lever.pivot + Vec3{-0.02, 0, 0.03}, lever.bladeStart + Vec3{0, 0, 0.045},
                                   lever.tip + Vec3{0.03, 0, 0.025}, outer},
                                  3);
    // Scales the guard's 8.7 cm high section along its length: 30% by the lever pivot, full at 35%
    // of the way and 25% at the bar end.
    const auto swell = [](float along) { return sampleCurve({{0, 0.3}, {0.35, 1}, {0.7, 0.9}, {1, 0.25}}, along); };
    // A part of its own, which the workshop can swap for other guards.
    bike.model.addPart("protetor", bikeNode::kHandlebar)
        .addPair(sweep({{-0.008, 0}, {0.006, 0.05}, {0.01, 0.048}, {0, 0}, {0.008, -0.035}, {0.004, -0.037}}, guard,
                       {.upright = true, .size = swell}),
                 kPlastic);
}

void addIgnition(Bike& bike) {
    const Vec3 key = bike.size.key(), up = bike.size.rake().up();
    VehiclePart& bar = bike[bikeNode::kHandlebar];
    // Heights are measured from the key point, so the lock lies below it and its steel face is at
    // -0.022.
    bar.add(turned({{0.02, -0.08}, {0.02, -0.028}, {0.016, -0.024}}, key, up), kBlack);
    bar.add(turned({{0.016, -0.024}, {0.012, -0.022}, {0, -0.022}}, key, up), kSteel);
    // The blade spans -0.026 to -0.006, so its foot is sunk 4 mm into the lock. Shifting before
    // rotating keeps it on the tilted axis.
    bar.add(box({0.008, 0.02, 0.002}).move(kUp * -0.016f).rotate(bike.size.rake()).move(key), kChrome);
    bar.add(extrude(roundedRect({0.024, 0.022}, 0.007f, 2), 0.006f, 0.002f).rotate(bike.size.rake()).move(key),
            kPlastic);
}

/// What a bike's display expects to stand on its cluster.
MeshBuilder clusterDetails(std::string_view id) {
    using KelsaPainel::TelaDaZj6;
    // Drawn in metres around the centre of the cluster's face, with -z towards the rider. Other
    // ids get an empty mesh.
    MeshBuilder details;
    if (id == "XRE") {
        details.add(finished(box({0.03, 0.05, 0.001}).move({-0.0795, 0, 0}), gloss(0x9a9fa5)));
        for (const Vec3 at : {Vec3{-0.087, 0.005, 0}, Vec3{-0.0832, -0.0161, 0}})
            details.add(finished(cylinder(at, at - kForward * 0.003f, 0.005f), kPlastic));
    } else if (id == "ZJ6") {
        Outline window;
        // The outline comes from the display's own panel in millimetres, so the raised window
        // follows any change made there.
        for (const Vec2 point : TelaDaZj6::Lcd()) window.push_back(point * KelsaPainel::k_Mm);
        const float height = TelaDaZj6::AlturaDoLcd * KelsaPainel::k_Mm;
        details.add(finished(extrude(window, height).move({0, 0, -height / 2}), kPlastic));
    }
    return details;
}

} // namespace

void addCluster(VehiclePart& part, const BikeCluster& cluster) {
    const Vec2 glass = cluster.face + cluster.surround;
    // Margins are added to the full size, so each side gets half: 0.036 widens the ring by 18 mm
    // left and right.
    const auto ring = [&](Vec2 margin, float radius, float z) {
        return placeOutline(roundedRect(glass + margin, radius, 2), {0, 0, z});
    };
    // The rings run from the glass over a lip 4 mm proud of it, round the rim and back to a
    // smaller rear wall. Only that end is capped; the quad below closes the front.
    MeshBuilder housing = finished(loft({ring({0.003, 0.003}, 0.002f, 0), ring({0.008, 0.008}, 0.005f, -0.004f),
                                         ring({0.036, 0.02}, 0.014f, -0.004f), ring({0.046, 0.03}, 0.018f, 0.006f),
                                         ring({0.04, 0.024}, 0.018f, 0.028f), ring({-0.03, -0.01}, 0.01f, 0.05f)},
                                        Caps::End),
                                   kPlastic);
    // 1 mm larger than the first ring, so its edge tucks under the lip and leaves no slit.
    housing.add(finished(quad(glass + Vec2{0.004, 0.004}), gloss(0x0c0f12)));
    // 11 mm out from the glass is midway across the flat lip, which runs from 4 to 18 mm.
    housing.add(
        finished(bolt({glass.x / 2 + 0.011f, -glass.y * 0.2f, -0.004}, -kForward, 0.0045f).addMirrorX(), kGraphite));
    part.mesh.add(facing(housing, cluster.centre, cluster.normal));
}

void addFrontEnd(Bike& bike) {
    addFork(bike);
    addFrontBrake(bike);
    addBar(bike);
    addHandControls(bike);
    addLeversAndCables(bike);
    addIgnition(bike);

    const BikeCluster& cluster = bike.size.cluster;
    VehiclePart& front = bike[bikeNode::kFront];
    addCluster(front, cluster);
    // Must use the same centre and normal as `addCluster`, or the details would drift off the
    // face.
    front.mesh.add(facing(clusterDetails(bike.size.id), cluster.centre, cluster.normal));
    // 35 mm behind the face is still within the 5 cm deep housing, which hides the bracket's upper
    // end.
    const Vec3 back = cluster.centre - cluster.normal * 0.035f;
    front.add(beam(back, back + Vec3{0, -0.11, 0.06}, {0.07, 0.025}, 0.006f), kBlack);
}

} // namespace content
