/*
 * Builds one right-hand wheel round the origin, with its axle along x and its face towards +x, and
 * sets it at the car's four hubs. The wheel function takes the plain farWheel for distant cars,
 * and otherwise dresses a tyre with rim, hub, spokes and bolts. addWheels builds that mesh once,
 * then copies, mirrors and moves it for each named wheel part.
 */
#include "content/cars/Coachwork.h"

namespace content {

using namespace finish;

namespace {

MeshBuilder farWheel(const Car& car) {
    constexpr int kSegments = 10;
    const float radius = car.size.wheelRadius, half = car.size.wheelWidth / 2, rim = radius * car.style.wheels.rimShare;
    // Only the tread and the outer sidewall are made; the side towards the car stays open.
    MeshBuilder wheel =
        finished(turned({{radius, -half}, {radius, half}, {rim, half}}, {}, kRight, kSegments), kRubber);
    return std::move(
        wheel.add(finished(turned({{rim, half}, {0, half}}, {}, kRight, kSegments), car.style.wheels.face)));
}

MeshBuilder tyre(const Car& car, int segments) {
    constexpr int kLugs = 18;
    constexpr float kLugHeight = 0.016f;
    const bool lugs = car.style.wheels.lugs;
    // Lugs must not enlarge the wheel, so the carcass shrinks by their height. For a 0.4 m wheel
    // it is 0.384; a lug 0.048 high centred at 0.376 then ends at 0.4 again.
    const float radius = car.size.wheelRadius - (lugs ? kLugHeight : 0), half = car.size.wheelWidth / 2;
    const float rim = car.size.wheelRadius * car.style.wheels.rimShare;
    const Outline profile{{0, -half * 0.8f},     {radius - 0.03f, -half},         {radius, -half * 0.7f},
                          {radius, half * 0.7f}, {radius - 0.014f, half * 0.94f}, {(radius + rim) / 2, half * 1.03f},
                          {rim, half * 0.9f}};
    MeshBuilder mesh = finished(lathe(profile, segments, 60).rotate(aimY(kRight)), kRubber);
    // The 36 lugs follow each other every 10 degrees, odd ones on the outer half and even ones on
    // the inner, each row leaning its own way.
    for (int i = 0; lugs && i < kLugs * 2; ++i) {
        const MeshBuilder lug = box({half * 0.92f, kLugHeight * 3, radius * 0.19f}).rotate(0, i % 2 ? 14 : -14, 0);
        mesh.add(finished(MeshBuilder(lug)
                              .move({half * (i % 2 ? 0.52f : -0.52f), radius - kLugHeight / 2, 0})
                              .rotate(180.f * i / kLugs, 0, 0),
                          kRubber));
    }
    if (lugs || car.detail != CarDetail::Full) return mesh;
    // The bands lie 1 mm above the tread so that they are not lost in it, and within its flat
    // part, which reaches 0.7 of the half width.
    for (const float x : {-0.4f, 0.f, 0.4f}) {
        mesh.add(finished(
            turned({{radius + 0.001f, half * x - 0.005f}, {radius + 0.001f, half * x + 0.005f}}, {}, kRight, segments),
            kVoid));
    }
    return mesh;
}

/// A right-hand wheel round the origin.
MeshBuilder wheel(const Car& car) {
    if (car.detail == CarDetail::Far) return farWheel(car);
    const bool full = car.detail == CarDetail::Full;
    const int segments = full ? 24 : 16;
    const CarWheelStyle& style = car.style.wheels;
    // 0.45 of the full width is 0.9 of the half width, where the tyre's profile ends, so rim and
    // tyre meet.
    const float rim = car.size.wheelRadius * style.rimShare, face = car.size.wheelWidth * 0.45f;
    MeshBuilder mesh = tyre(car, segments);
    mesh.add(finished(turned({{rim + 0.004f, face}, {rim - 0.004f, face + 0.006f}, {rim - 0.018f, face - 0.004f}}, {},
                             kRight, segments),
                      style.face));
    mesh.add(finished(
        turned({{rim - 0.018f, face - 0.004f}, {rim - 0.024f, face - 0.07f}, {0, face - 0.07f}}, {}, kRight, segments),
        kVoid));
    mesh.add(finished(turned({{rim * 0.33f, face - 0.04f}, {rim * 0.3f, face}, {0, face + 0.006f}}, {}, kRight, 10),
                      style.face));
    if (full) mesh.add(finished(turned({{rim * 0.74f, face - 0.06f}, {0, face - 0.06f}}, {}, kRight, 16), kGraphite));
    for (int i = 0; i < style.spokes; ++i) {
        const MeshBuilder spoke = beam({face - 0.024f, rim * 0.2f, 0}, {face - 0.012f, rim - 0.012f, 0},
                                       {style.spokeWidth, 0.024}, full && style.spokes <= 6 ? 0.007f : 0);
        // The division is only reached with at least one spoke, so a style with none is fine here.
        mesh.add(finished(MeshBuilder(spoke).rotate(360.f * i / style.spokes, 0, 0), style.face));
    }
    for (int i = 0; full && i < 5; ++i)
        mesh.add(finished(bolt({face, rim * 0.19f, 0}, kRight, 0.009f).rotate(72.f * i, 0, 0), kBlack));
    return mesh;
}

} // namespace

void addWheels(Car& car) {
    const MeshBuilder single = wheel(car);
    for (int index = 0; index < 4; ++index) {
        const Vec3 hub = car.size.wheelCentre(index) + kUp * car.size.originHeight;
        VehiclePart& part = car.model.addPart(carNode::kWheels[index], "", hub);
        part.spins = true;
        part.mesh = single;
        const bool twinned = index >= 2 && car.style.rear == CarRear::CargoBox;
        // The twin goes inboard, towards -x, before the mirroring below, so it ends up inboard on
        // both sides. A 0.3 m wide wheel is shifted by 0.32.
        if (twinned) part.mesh.add(MeshBuilder(single).move(kRight * -(car.size.wheelWidth + 0.02f)));
        // Mirror first, then move: the other way round, a left hub at -0.8 would land at 0.8.
        part.mesh.scale({engine::math::sign(hub.x), 1, 1}).move(hub);
    }
}

} // namespace content
