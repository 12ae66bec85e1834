/*
 * Builds a bike's two wheels from its dimensions and wheel style, and a much simpler wheel for
 * distant views. For each wheel, addWheels has startWheel lay tyre, rim and spokes into a named
 * part, adds the discs and sprocket, then moves the whole mesh to its axle. Until that move
 * everything sits round the origin with x as the axle, so turning and mirroring need no offsets.
 * Outlines given to roundAxle hold the radius first and x second.
 */
#include "content/bikes/Mechanics.h"

namespace content {

using namespace finish;

namespace {

// Shared by the tyre and the rim so that their facets meet edge to edge, 9 degrees apiece.
constexpr int kTyreSegments = 40;
constexpr float kHubRadius = 0.045f;

/// Wheels are modelled round the origin, turning about x.
MeshBuilder roundAxle(const Outline& profile, int segments) {
    return turned(profile, {}, kRight, segments);
}

MeshBuilder flatRing(float inner, float outer, float x, float thickness, int segments) {
    const float low = x - thickness / 2, high = x + thickness / 2;
    return roundAxle({{inner, low}, {outer, low}, {outer, high}, {inner, high}}, segments);
}

/// The tread's radius and x, `across` running from -1 to 1 between its shoulders.
Vec2 crown(const BikeWheelSize& wheel, float across) {
    // The second limit keeps the shoulders of a wide, low tyre above the rim: they drop by at most
    // 0.55 of the tyre's height over it.
    const float drop = std::min(wheel.width * 0.3f, (wheel.radius - wheel.rimRadius) * 0.55f);
    // The curve is gentle in the middle and steep at the shoulders: at 0.5 across it has fallen
    // 0.25 * 0.7 = 0.175 of the drop, at 1 all of it.
    return {wheel.radius - drop * across * across * (0.6f + 0.4f * across * across), across * wheel.width / 2};
}

// `lift` is measured along the radius, not square to the curved tread; a negative one goes into
// the rubber.
Vec3 onTread(const BikeWheelSize& wheel, float across, float degrees, float lift) {
    const Vec2 point = crown(wheel, across);
    return spokeDirection(degrees) * (point.x + lift) + kRight * point.y;
}

// `sink` lowers the tread and side walls but leaves the two edges at the rim in place, so the tyre
// still meets the rim.
MeshBuilder carcass(const BikeWheelSize& wheel, float sink) {
    const float wall = (wheel.rimRadius + crown(wheel, 1).x) / 2;
    Outline profile{{wheel.rimRadius, -wheel.width * 0.38f}, {wall - sink, -wheel.width * 0.49f}};
    for (const float across : {-1.f, -0.7f, -0.35f, 0.f, 0.35f, 0.7f, 1.f}) {
        profile.push_back(crown(wheel, across) - Vec2{sink, 0});
    }
    profile.insert(profile.end(), {{wall - sink, wheel.width * 0.49f}, {wheel.rimRadius, wheel.width * 0.38f}});
    return lathe(profile, kTyreSegments, 70).rotate(aimY(kRight));
}

/// Slanting grooves, staggered between the two sides.
MeshBuilder grooves(const BikeWheelSize& wheel) {
    constexpr int kCount = 22;
    constexpr float kPitch = 360.f / kCount;
    MeshBuilder all;
    for (int i = 0; i < kCount; ++i) {
        const MeshBuilder groove = surface(3, 1, [&](float u, float v) {
            // Starting at 0.05 keeps the grooves of the two sides from meeting on the centre line.
            const float across = 0.05f + 0.87f * u;
            // The square root bends the groove, from about 3 degrees back near the middle to 14 at
            // the shoulder. The small lift keeps it from flickering against the rubber beneath.
            return onTread(wheel, across, i * kPitch - 15 * std::sqrt(across) + v * 1.7f, 0.0009f);
        });
        all.add(groove).add(MeshBuilder(groove).scale({-1, 1, 1}).rotate(kPitch / 2, 0, 0));
    }
    return all;
}

// Each row has a centre block and, half a pitch on, a block on either shoulder. The tops end at
// the nominal wheel radius, so the carcass under them has to be sunk by the same height.
MeshBuilder knobs(const BikeWheelSize& wheel, float height) {
    constexpr int kRows = 30;
    constexpr float kPitch = 360.f / kRows;
    const auto knob = [&](float from, float to, float degrees) {
        const auto ring = [&](float lift, float length) -> Path {
            return {onTread(wheel, from, degrees - length, lift), onTread(wheel, to, degrees - length, lift),
                    onTread(wheel, to, degrees + length, lift), onTread(wheel, from, degrees + length, lift)};
        };
        // The base goes 1.2 heights down, 0.0096 for knobs of 0.008, so it is buried in the sunk
        // carcass and only the top needs a cap.
        return loft({ring(-height * 1.2f, kPitch * 0.38f), ring(0, kPitch * 0.3f)}, Caps::End, 20);
    };
    MeshBuilder row = knob(0.42f, 1, kPitch / 2).addMirrorX().add(knob(-0.3f, 0.3f, 0));
    MeshBuilder all;
    // The row itself is turned a further 12 degrees on each pass, so the copies add up to a full
    // circle.
    for (int i = 0; i < kRows; ++i) all.add(row.rotate(kPitch, 0, 0));
    return all;
}

void addTyre(VehiclePart& part, const BikeWheelSize& wheel, BikeTread tread) {
    constexpr float kKnobHeight = 0.008f;
    if (tread == BikeTread::Knobs) {
        part.add(carcass(wheel, kKnobHeight), matt(0x202022));
        part.add(knobs(wheel, kKnobHeight), kRubber);
    } else {
        part.add(carcass(wheel, 0), kRubber);
        part.add(grooves(wheel), kVoid);
    }
}

void addRim(VehiclePart& part, const BikeWheelSize& wheel, const BikeWheelStyle& style) {
    const float rim = wheel.rimRadius, half = wheel.width * 0.41f;
    part.addPair(roundAxle({{rim + 0.005f, half - 0.004f}, {rim + 0.002f, half}, {rim - 0.006f, half}}, kTyreSegments),
                 style.stripe);
    // This outline runs from +x to -x, the reverse of the hub's below, because the rim is seen
    // from the axle and the hub from outside.
    part.add(
        roundAxle(
            {{rim - 0.006f, half}, {rim - 0.024f, half * 0.35f}, {rim - 0.024f, -half * 0.35f}, {rim - 0.006f, -half}},
            kTyreSegments),
        style.rim);
    part.add(
        roundAxle(
            {{0.012, -0.075}, {0.05, -0.058}, {kHubRadius, -0.03}, {kHubRadius, 0.03}, {0.05, 0.058}, {0.012, 0.075}},
            12),
        style.castSpokes > 0 ? style.rim : kGraphite);
}

void addCastSpokes(VehiclePart& part, const BikeWheelSize& wheel, const BikeWheelStyle& style) {
    const bool twin = style.spokeSplit > 0;
    const Outline section = superellipse({0.026, twin ? 0.013 : 0.026}, 2, 6);
    for (int i = 0; i < style.castSpokes * (twin ? 2 : 1); ++i) {
        // Integer division gives both spokes of a twin the same root. With 5 cast spokes and a
        // split of 30, i = 3 has its root at 72 degrees and reaches the rim at 87.
        const float root = 360.f * (twin ? i / 2 : i) / style.castSpokes;
        const float lean = twin ? (i % 2 - 0.5f) * style.spokeSplit : 12;
        // Both ends are hidden, at 0.036 inside the hub and just beyond the rim's inner surface,
        // which is why the sweep has no caps.
        const Path path{spokeDirection(root + lean * 0.6f) * kHubRadius * 0.8f,
                        spokeDirection(root + lean * 0.6f) * 0.12f,
                        spokeDirection(root + lean) * (wheel.rimRadius - 0.018f)};
        part.add(sweep(section, path,
                       {.caps = Caps::None,
                        .up = spokeDirection(root + 90),
                        .size = [](float along) { return 1.25f - 0.5f * along; }}),
                 style.rim);
    }
}

void addWireSpokes(VehiclePart& part, const BikeWheelSize& wheel) {
    constexpr int kCount = 32;
    constexpr float kLacing = 62;
    for (int i = 0; i < kCount; ++i) {
        const float degrees = 360.f * i / kCount;
        // The pattern repeats every four spokes: i % 2 picks the side of the hub and i / 2 % 2 the
        // way the spoke leans, so neighbours on one side cross.
        const Vec3 hub =
            spokeDirection(degrees + (i / 2 % 2 ? kLacing : -kLacing)) * 0.05f + kRight * (i % 2 ? 0.04f : -0.04f);
        part.add(tube({hub, spokeDirection(degrees) * (wheel.rimRadius - 0.02f)}, 0.0028f, 3, Caps::None), kSteel);
    }
}

/// A drilled disc or a sprocket on its carrier, on the right.
MeshBuilder disc(float radius, float x, const Finish& carrier) {
    constexpr int kArms = 6, kHoles = 24;
    constexpr float kTrack = 0.033f;
    MeshBuilder mesh = finished(flatRing(radius - kTrack, radius, x, 0.005f, 28), kSteel);
    for (int i = 0; i < kArms; ++i) {
        const float degrees = 360.f * i / kArms;
        const Vec3 rivet = spokeDirection(degrees + 22) * (radius - kTrack) + kRight * x;
        mesh.add(finished(sweep(roundedRect({0.006, 0.02}, 0, 0),
                                {spokeDirection(degrees) * 0.04f + kRight * (x - 0.006f), rivet},
                                {.caps = Caps::None, .up = spokeDirection(degrees + 90)}),
                          carrier));
        mesh.add(finished(bolt(rivet, kRight, 0.008f), kAlloy));
    }
    // The holes are dark spots laid 0.0005 off the disc's right face, not real openings, so a disc
    // moved to the left has to be mirrored to show them outside.
    const MeshBuilder hole = finished(polygon(circleOutline(0.004f, 5)).rotate(0, -90, 0), kVoid);
    for (int i = 0; i < kHoles; ++i) {
        const float fromCentre = radius - kTrack * (i % 2 ? 0.3f : 0.62f);
        mesh.add(MeshBuilder(hole).move(spokeDirection(360.f * i / kHoles) * fromCentre + kRight * (x + 0.003f)));
    }
    return mesh;
}

// The caller must still move the mesh to the axle, after adding its own pieces.
VehiclePart& startWheel(Bike& bike, const char* name, const BikeWheelSize& wheel) {
    VehiclePart& part = bike[name];
    part.spins = true;
    addTyre(part, wheel, bike.style.wheels.tread);
    addRim(part, wheel, bike.style.wheels);
    if (bike.style.wheels.castSpokes > 0) {
        addCastSpokes(part, wheel, bike.style.wheels);
    } else {
        addWireSpokes(part, wheel);
    }
    return part;
}

} // namespace

MeshBuilder plainWheel(const BikeWheelSize& wheel, const BikeWheelStyle& style) {
    constexpr int kSegments = 14;
    const float rim = wheel.rimRadius, half = wheel.width / 2;
    MeshBuilder mesh = finished(
        roundAxle({{rim, -half}, {wheel.radius, -half * 0.6f}, {wheel.radius, half * 0.6f}, {rim, half}}, kSegments),
        kRubber);
    mesh.add(finished(roundAxle({{rim, half}, {rim - 0.025f, 0}, {rim, -half}}, kSegments), style.rim));
    mesh.add(finished(roundAxle({{0, -half}, {0.125, 0}, {0, half}}, 8), kGraphite));
    // move returns a reference, so std::move spares a copy of the mesh.
    return std::move(mesh.move(wheel.axle()));
}

void addWheels(Bike& bike) {
    const BikeDimensions& size = bike.size;
    VehiclePart& front = startWheel(bike, bikeNode::kFrontWheel, size.front);
    MeshBuilder frontDisc = disc(frontDiscRadius(size), kFrontDiscOffset, kBlack);
    front.mesh.add(bike.style.wheels.twinDiscs ? frontDisc.addMirrorX() : frontDisc).move(size.front.axle());

    VehiclePart& rear = startWheel(bike, bikeNode::kRearWheel, size.rear);
    rear.mesh.add(disc(0.11f, chainOffset(size) - 0.006f, kBlack));
    // The mirroring puts the sprocket on the left, opposite the brake disc. A flat engine gets
    // none.
    if (!bike.style.engine.flat) rear.mesh.add(disc(kSprocketRadius, chainOffset(size), kGraphite).scale({-1, 1, 1}));
    rear.mesh.move(size.rear.axle());
}

} // namespace content
