/*
 * Models what is seen through a car's windows, working outwards from the driver's hips in
 * `car.size.seat`. addCabin puts in seats and a dashboard, then gives a full car instruments, a
 * steering wheel that turns and targets for the driver's feet and knees, and a plainer car a fixed
 * wheel rim and a modelled driver. The dashboard, dials, wheel and driving hands take their place
 * from steeringHub, so they move together with the seat. addCrew stands apart and puts two
 * uniformed people straight into the body.
 */
#include "content/cars/Coachwork.h"

namespace content {

using namespace finish;

namespace {

constexpr float kRowPitch = 0.85f;
constexpr float kColumnDegrees = 22;
constexpr float kRimRadius = 0.175f;

Vec3 steeringHub(const Car& car) {
    return car.size.seat + Vec3{0, 0.36, 0.47};
}

/// `hips` is where the sitter's are.
MeshBuilder seat(const Car& car, Vec3 hips, float width) {
    // The exact comparison works because row 0 takes nothing off the seat's z, so the finer
    // rounding goes to the front row of a full car.
    const int roundness = car.detail == CarDetail::Full && hips.z == car.size.seat.z ? 2 : 1;
    MeshBuilder back = box({width, 0.58, 0.12}, 0.05f, roundness).move(kUp * 0.26f);
    back.add(box({0.23, 0.17, 0.09}, 0.04f, roundness).move(kUp * 0.65f));
    if (car.detail == CarDetail::Full)
        back.add(box({0.08, 0.42, 0.14}, 0.035f).move({width / 2 - 0.035f, 0.22, 0.035}).addMirrorX());
    back.rotate(-16, 0, 0).move({0, -0.06, -0.17});
    return std::move(back.add(box({width, 0.13, 0.52}, car.detail == CarDetail::Full ? 0.05f : 0, roundness)
                                  .rotate(-6, 0, 0)
                                  .move({0, -0.15, 0.12}))
                         .move(hips));
}

void addSeats(Car& car, VehiclePart& cabin) {
    for (int row = 0; row < car.style.seatRows; ++row) {
        const Vec3 hips = car.size.seat - kForward * (kRowPitch * row);
        const Vec3 place = row == 0 ? hips : hips.withX(hips.x * 0.75f);
        // A rear seat is twice as wide as its distance from the centreline, so the pair meets in
        // the middle as a bench: a driver at x = -0.35 gives a centre of -0.2625, a width of 0.525
        // and an inner edge at 0. This counts on the driver sitting at negative x.
        cabin.addPair(seat(car, place, row == 0 ? 0.5f : -place.x * 2), car.style.upholstery);
        // A seat over the front wheels, as in a minibus, stands inboard of where they swing.
        const bool overWheels = std::abs(car.size.frontAxleZ - hips.z) < car.archRadius() + 0.3f;
        const float outer = overWheels ? std::min(car.wellSide() - 0.01f, -place.x + 0.18f) : -place.x + 0.18f;
        // The plinth starts 2 cm under the floor and ends inside the cushion, whose underside is
        // about 21.5 cm below the hips, so no gap shows at either end.
        cabin.addPair(
            boxBetween({-outer, car.floor() - 0.02f, hips.z - 0.1f}, {place.x + 0.18f, hips.y - 0.19f, hips.z + 0.3f}),
            kBlack);
    }
}

void addDashboard(Car& car, VehiclePart& cabin) {
    const CarDimensions& size = car.size;
    const float face = steeringHub(car).z + 0.17f, top = size.waist + 0.015f;
    // The bulkhead stays at least 1.1 m ahead of the hips, and so 0.46 m beyond the dashboard's
    // face and clear of the pedals at 0.95 m. The SW4NQ's windscreen would put it at 1.28, but the
    // seat moves it to 0.25 + 1.1 = 1.35.
    const float bulkhead = std::max(size.cabinFrontZ - 0.12f, size.seat.z + 1.1f);
    // Over the front wheels it stays clear of them at full bump and full lock.
    const bool overWheels = std::abs(size.frontAxleZ - bulkhead) < car.archRadius();
    const float low = overWheels ? std::max(top - 0.3f, car.archTop() + 0.015f) : top - 0.3f;
    const Outline section{{face, top - 0.05f},
                          {face + 0.08f, top},
                          {bulkhead, top - 0.04f},
                          {bulkhead, low},
                          {face + 0.06f, std::max(top - 0.25f, low)}};
    cabin.add(sidePlate(bendOutline(section, 0.04f, 2), 0, (size.halfWidth - 0.13f) * 2, 0.02f), kPlastic);
    // Seen from above: the straight rear edge runs left to right and the curved front edge comes
    // back right to left, so the outline doesn't cross itself. The front stays at least 2 cm ahead
    // of the rear, however short the space.
    Outline scuttle{{-size.halfWidth + 0.12f, face + 0.1f}, {size.halfWidth - 0.12f, face + 0.1f}};
    for (const float across : {1.f, 0.5f, 0.f, -0.5f, -1.f}) {
        scuttle.push_back({across * (size.halfWidth - 0.12f),
                           std::max(size.cabinFrontZ - 0.03f - 0.2f * across * across, face + 0.12f)});
    }
    cabin.add(prism(scuttle, top - 0.06f, top - 0.02f), kPlastic);
    const float bulkheadSide = overWheels ? std::min(size.halfWidth * 0.6f, car.wellSide()) : size.halfWidth * 0.6f;
    cabin.add(boxBetween({-bulkheadSide, car.floor(), bulkhead - 0.02f}, {bulkheadSide, top - 0.1f, bulkhead}), kBlack);
    if (car.style.rear != CarRear::Boot) return;
    cabin.add(boxBetween({-size.halfWidth + 0.16f, top - 0.03f, size.cabinRearZ + 0.1f},
                         {size.halfWidth - 0.16f, top, size.seat.z - kRowPitch - 0.36f}),
              kPlastic);
}

void addInstruments(Car& car, VehiclePart& cabin) {
    const CarDimensions& size = car.size;
    const Vec3 hub = steeringHub(car);
    const Vec3 dials = hub + Vec3{0, 0.075, 0.14};
    // The housing is 0.16 deep and centred 0.082 ahead, so its near face lies 2 mm beyond the
    // dials' plane and doesn't cover the ticks.
    cabin.add(box({0.36, 0.16, 0.16}, 0.045f, 2).move(dials + kForward * 0.082f), kBlack);
    car.model.addPart(carNode::kDials, "", dials);
    // The revs on the left, the speed on the right; each needle turns on its own, from rest at the lowest tick.
    const char* needles[] = {carNode::kRevNeedle, carNode::kSpeedNeedle};
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -0.07f : 0.07f;
        cabin.add(torus(0.052f, 0.004f, 16, 4).rotate(90, 0, 0).move(dials + kRight * x), kChrome);
        for (int tick = -4; tick <= 4; ++tick)
            cabin.add(quad({0.003, 0.01}).move(kUp * 0.04f).rotate(0, 0, tick * 30.f).move(dials + kRight * x), kWhite);
        VehiclePart& needle = car.model.addPart(needles[side], carNode::kDials, dials + kRight * x);
        // The needle is drawn already turned to its rest, so its node needs no rotation there. It
        // lies 1 mm nearer the driver than the ticks, which keeps the two from flickering in one
        // plane.
        needle.add(quad({0.004, 0.04}).move({0, 0.016, -0.001}).rotate(0, 0, 115).move(dials + kRight * x),
                   gloss(0xff3a1a));
    }

    // The offset of 0.17 from the hub is also the one that addDashboard gives its face, so the two
    // must change together.
    const Vec3 stack{0, size.waist - 0.1f, hub.z + 0.17f};
    cabin.add(box({0.24, 0.14, 0.03}, 0.008f).move(stack), kPianoBlack);
    cabin.add(quad({0.2, 0.1}).move(stack - kForward * 0.016f), gloss(0x1c3c5a));
    for (const float x : {-0.07f, 0.f, 0.07f})
        cabin.add(cylinder(stack + Vec3{x, -0.11, 0.04}, stack + Vec3{x, -0.11, 0}, 0.018f, 10), kAlloy);
    cabin.addPair(box({0.12, 0.055, 0.02}, 0.006f).move(stack + Vec3{size.halfWidth - 0.23f, 0.02, 0.005}), kVoid);
    cabin.add(boxBetween({-0.1, car.floor(), size.seat.z - 0.15f}, {0.1, size.seat.y + 0.02f, hub.z + 0.35f}, 0.03f),
              kPlastic);
    const Vec3 knob{0, size.seat.y + 0.16f, size.seat.z + 0.4f};
    cabin.add(cone(knob - kUp * 0.15f, knob, 0.035f, 0.008f, 8), kRubber);
    cabin.add(ellipsoid(Vec3::one() * 0.026f, 8, 5).move(knob), kAlloy);
    for (const float x : {-0.12f, 0.f, 0.12f}) {
        cabin.add(
            box({0.06, 0.08, 0.015}).rotate(30, 0, 0).move({size.seat.x + x, car.floor() + 0.19f, size.seat.z + 0.95f}),
            kGraphite);
    }
}

void addSteeringWheel(Car& car, VehiclePart& cabin) {
    const engine::Pose hub{steeringHub(car), Quat::euler(kColumnDegrees, 0, 0)};
    VehiclePart& wheel = car.model.addPart(carNode::kSteeringWheel, "", hub.position, hub.rotation);
    wheel.spins = true;
    wheel.add(torus(kRimRadius, 0.017f, 28, 8).rotate(90, 0, 0), kSeat);
    wheel.add(box({0.13, 0.11, 0.05}, 0.022f, 2), kPlastic);
    wheel.add(extrude(roundedRect({0.045, 0.018}, 0.008f, 1), 0.004f).move(kForward * -0.026f), kChrome);
    for (const float degrees : {-84.f, 84.f, 180.f})
        wheel.add(box({0.04, kRimRadius, 0.016}, 0.006f).move(kUp * kRimRadius / 2).rotate(0, 0, degrees), kGraphite);
    // The wheel is modelled round the origin and carried to the tilted hub in one go, so a piece
    // added to it after this line would have to be placed there by itself.
    wheel.mesh.rotate(hub.rotation).move(hub.position);
    cabin.add(cone(hub.position, hub.transformPoint(kForward * 0.3f), 0.035f, 0.05f, 8), kBlack);

    // The wrists are set in the wheel's tilted frame, 1.5 cm outside the rim and 8.5 cm towards
    // the driver. Being children of the wheel, the targets follow it round.
    const Vec3 wrist{kRimRadius + 0.015f, 0.015, -0.085};
    car.model.addPart("Alvo Mao Esquerda", carNode::kSteeringWheel, hub.transformPoint(mirrored(wrist)));
    car.model.addPart("Alvo Mao Direita", carNode::kSteeringWheel, hub.transformPoint(wrist));
}

void addLegTargets(Car& car) {
    const Vec3 hips = car.size.seat;
    // The ankles hang at most 0.36 m below the hips, however high the seat, and never less than
    // 0.16 m above the floor.
    const Vec3 ankle{hips.x, std::max(car.floor() + 0.16f, hips.y - 0.36f), hips.z + 0.76f};
    car.model.addPart(carNode::kLeftFoot, "", ankle - kRight * 0.13f);
    car.model.addPart(carNode::kRightFoot, "", ankle + kRight * 0.12f);
    car.model.addPart(carNode::kLeftKnee, "", hips + Vec3{-0.18, 0.4, 0.5});
    car.model.addPart(carNode::kRightKnee, "", hips + Vec3{0.16, 0.4, 0.5});
}

/// Enough of a person to be seen through tinted glass. Beside the driver, the hands rest on the knees.
void addFigure(Car& car, VehiclePart& into, Vec3 hips, const Finish& shirt, const Finish& hair, bool drives) {
    const Vec3 shoulders = hips + Vec3{0, 0.46, -0.12}, head = shoulders + Vec3{0, 0.2, 0.03};
    const Finish skin = matt(0xb07c56);
    into.add(ellipsoid({0.2, 0.32, 0.12}, 8, 5).rotate(-12, 0, 0).move(lerp(hips, shoulders, 0.55f)), shirt);
    into.add(ellipsoid({0.08, 0.11, 0.095}, 8, 5).move(head), skin);
    into.add(ellipsoid({0.087, 0.085, 0.1}, 8, 4).move(head + Vec3{0, 0.04, -0.015}), hair);
    for (const float side : {-1.f, 1.f}) {
        const Vec3 elbow = hips + Vec3{0.23f * side, 0.24, 0.14};
        into.add(cone(shoulders + Vec3{0.17f * side, -0.03, 0}, elbow, 0.06f, 0.045f, 6), shirt);
        // The wheel is found from the driver's own seat, so `drives` suits only hips that are
        // placed there.
        const Vec3 hand =
            drives ? steeringHub(car) + kRight * (kRimRadius * side) : hips + Vec3{0.12f * side, 0.1, 0.4};
        into.add(cone(elbow, hand, 0.04f, 0.032f, 6), skin);
    }
}

void addDriver(Car& car) {
    VehiclePart& occupants = car.model.addPart(carNode::kOccupants, carNode::kBody);
    // Flipping the top bit of each channel shifts it by 128, so the shirt stands out from the
    // paint: 0x20 becomes 0xa0.
    addFigure(car, occupants, car.size.seat, matt(car.style.paint ^ 0x808080), matt(0x201812), true);
    // The rim goes into the body and not among the occupants, so it stays when the car is drawn
    // empty.
    car.body.add(torus(kRimRadius, 0.018f, 10, 4).rotate(90 + kColumnDegrees, 0, 0).move(steeringHub(car)), kBlack);
}

} // namespace

void addCrew(Car& car, const Finish& uniform, const Finish& cap) {
    addFigure(car, car.body, car.size.seat, uniform, cap, true);
    addFigure(car, car.body, mirrored(car.size.seat), uniform, cap, false);
}

void addCabin(Car& car) {
    const bool full = car.detail == CarDetail::Full;
    // This reference is still used after addInstruments has added more parts, so the model must
    // not move its parts in memory as it grows.
    VehiclePart& cabin = full ? car.model.addPart(carNode::kCabin, "") : car.body;
    addSeats(car, cabin);
    addDashboard(car, cabin);
    if (!full) return addDriver(car);
    addInstruments(car, cabin);
    addSteeringWheel(car, cabin);
    addLegTargets(car);
}

} // namespace content
