/*
 * Adds what shows below and behind a car's main shell: floor, wheel wells, frame, pickup bed or
 * cargo box, engine bay and exhaust. addUnderbody is the way in and picks the pieces by the car's
 * size, rear style and level of detail. Each helper puts finished meshes into the shared car.body,
 * while spots that other code needs by name go into car.model as parts. Far cars get fewer
 * segments and leave most helpers early, so the order of the code around those returns decides
 * what a distant car keeps.
 */
#include "content/cars/Coachwork.h"

namespace content {

using namespace finish;

namespace {

constexpr Finish kChassis = matt(0x1b1b1d);

void addFloorAndWells(Car& car) {
    const CarDimensions& size = car.size;
    const float radius = car.archRadius(), inner = car.wellSide(), outer = size.halfWidth - 0.03f;
    const float low = size.sill + 0.015f;
    // The narrow floor between the wells. It sits 1 cm higher at the bottom and 4 cm higher at the
    // top than the wide panel below, so their overlapping faces never share a plane.
    car.body.add(boxBetween({-inner, low + 0.01f, size.rearZ + 0.3f}, {inner, car.floor() + 0.04f, size.frontZ - 0.3f}),
                 kChassis);
    // The wide panel runs from the rear arch to the front one. If the rear axle lies behind the
    // body's tail, the maximum stops the panel 10 cm inside the tail instead of following the
    // axle.
    car.body.add(boxBetween({0.02f - outer, low, std::max(size.rearAxleZ + radius, size.rearZ + 0.1f)},
                            {outer - 0.02f, car.floor(), size.frontAxleZ - radius}),
                 kChassis);
    // The floor of the boot, between the wheel wells and the tail.
    if (size.rearAxleZ - radius > size.rearZ + 0.2f) {
        car.body.add(boxBetween({0.06f - outer, low + 0.1f, size.rearZ + 0.18f},
                                {outer - 0.06f, low + 0.12f, size.rearAxleZ - radius}),
                     kChassis);
    }
    const int segments = car.isFar() ? 3 : 7;
    for (const float z : {size.frontAxleZ, size.rearAxleZ}) {
        // It ends inside the wells, where a wheel at full bump and full lock cannot reach it.
        car.body.add(cylinder({-car.wellSide(), size.wheelRadius, z}, {car.wellSide(), size.wheelRadius, z},
                              size.wheelRadius * 0.13f, car.isFar() ? 3 : 8, Caps::None),
                     kChassis);
        // An axle behind the body's tail keeps the tube just added but gets no well, as there is
        // no bodywork around it.
        if (z < size.rearZ) continue;
        Outline arch{{z + radius, low}};
        // The arc runs from the front of the wheel at 0 degrees over the top to the back at 180.
        // Seven segments give eight points about 25.7 degrees apart. Points not above the lower
        // edge are dropped, so the outline never dips under its two end points.
        for (int i = 0; i <= segments; ++i) {
            const float degrees = 180.f * i / segments;
            const Vec2 point{z + (radius + 0.012f) * engine::math::cosDeg(degrees),
                             car.archCentre() + (radius + 0.012f) * engine::math::sinDeg(degrees)};
            if (point.y > low) arch.push_back(point);
        }
        arch.push_back({z - radius, low});
        // Centre and thickness make the plate span exactly from inner to outer: 0.5 and 0.9 give a
        // centre of 0.7 and a width of 0.4.
        MeshBuilder well = sidePlate(arch, (inner + outer) / 2, outer - inner);
        // Opens the outer side and the bottom for the wheel, leaving the arch and the inner wall.
        // Far wells are then turned to face the wheel, while nearer ones are given both sides.
        well.removeFaces([](Vec3, Vec3 normal) { return normal.x > 0.9f || normal.y < -0.9f; });
        car.body.addPair(car.isFar() ? well.flip() : well.addBackFaces(), kChassis);
    }
}

/// What shows when the bonnet comes off.
void addEngineBay(Car& car) {
    const CarDimensions& size = car.size;
    const float half = car.wellSide(), top = car.shoulderAt(size.frontZ) - 0.08f;
    // The bay starts at the cabin's front or 1.15 m ahead of the seat, whichever is further
    // forward, so it stays clear of the driver's space.
    const float rear = std::max(size.cabinFrontZ, size.seat.z + 1.15f), front = size.frontZ - 0.3f;
    car.body.add(boxBetween({-half, car.floor(), rear}, {half, top - 0.06f, front}), kChassis);
    // The block fills the middle 60% of the width and stands 6 cm above the tray around it.
    car.body.add(boxBetween({-half * 0.6f, top - 0.2f, rear + 0.05f}, {half * 0.6f, top, front - 0.08f}, 0.04f),
                 kGraphite);
    // The smoke leaves forward from here, so it spills out at the bonnet's front edge and rises through its gaps,
    // never from the foot of the windscreen.
    car.model.addPart(carNode::kEngineSmoke, "", {0, top - 0.02f, std::max(front - 0.3f, (rear + front) / 2)});
}

void addBed(Car& car) {
    constexpr int kRibs = 9;
    // Relies on the corner order of rectangle: corner 1 is right rear and corner 2 right front,
    // with the outline's y standing for the car's z. On the floor height below: wheels of 0.4 m
    // with 0.08 m of bump need 0.905 m, which wins over a top of 1.3 m less 0.46.
    const Outline plan = bedPlan(car);
    const float half = plan[1].x, rear = plan[1].y, front = plan[2].y;
    // The floor stays above the rear tyres' tops at full bump, so that only their wells rise through it.
    const float top = car.shoulderAt(front) + 0.012f,
                floor = std::max(top - 0.46f, 2 * car.size.wheelRadius + car.size.bump + 0.025f);
    // Flipped, the box shows its inside and its normals point inwards. The filter below therefore
    // finds the open top by a normal pointing down and the rear wall by one pointing forwards.
    MeshBuilder tub = boxBetween({-half, floor, rear - 0.03f}, {half, top, front}).flip();
    // Near by, the tailgate brings the rear wall.
    car.body.add(
        tub.removeFaces([&](Vec3, Vec3 normal) { return normal.y < -0.9f || (normal.z > 0.9f && !car.isFar()); }),
        kPlastic);
    if (car.isFar()) return;
    car.body.addPair(boxBetween({half - 0.01f, top - 0.03f, rear + 0.02f}, {half + 0.05f, top + 0.012f, front}, 0.01f),
                     kPlastic);
    car.body.add(boxBetween({-half, top - 0.03f, front - 0.01f}, {half, top + 0.045f, front + 0.06f}, 0.01f), kPlastic);
    for (int rib = 0; rib < kRibs; ++rib) {
        // Nine ribs spread evenly over 80% of the width: with half at 0.8 they run from -0.64 to
        // 0.64 in steps of 0.16. The float in the divisor keeps the division from truncating to
        // zero.
        const float x = half * 1.6f * (rib / (kRibs - 1.f) - 0.5f);
        car.body.add(boxBetween({x - 0.03f, floor, rear}, {x + 0.03f, floor + 0.012f, front}), kBlack);
    }
    if (car.detail != CarDetail::Full) return;
    // The ball sits 16 cm behind the tail, at sill height but never below half a metre. The tube
    // ends in a 9 cm upright neck under it.
    const Vec3 ball{0, std::max(0.5f, car.size.sill), car.size.rearZ - 0.16f};
    car.body.add(tube(bendPath({{0, car.size.sill + 0.08f, car.size.rearZ + 0.3f},
                                ball + Vec3{0, -0.09, 0.1},
                                ball - kUp * 0.09f,
                                ball},
                               0.05f),
                      0.022f),
                 kBlack);
    car.body.add(ellipsoid(Vec3::one() * 0.03f, 10, 6).move(ball), kChrome);
    car.model.addPart(carNode::kHitch, "", ball);
    // Where a trailer's hitch meets it, which the hitch buttons look for by this name.
    car.model.addPart("f_hitch", carNode::kHitch, ball);
}

/// The ladder frame's rails under a lifted body.
void addFrame(Car& car) {
    const CarDimensions& size = car.size;
    // The rails' top is the same height as the wide floor panel's underside in addFloorAndWells;
    // change one without the other and a gap or overlap appears.
    const float low = size.frameBottom, high = size.sill + 0.015f, inner = CarDimensions::kFrameHalfWidth - 0.08f;
    const float rear = size.rearZ + CarDimensions::kFrameEndInset, front = size.frontZ - CarDimensions::kFrameEndInset;
    car.body.addPair(boxBetween({inner, low, rear}, {CarDimensions::kFrameHalfWidth, high, front}, 0.01f), kChassis);
}

void addCargoDoor(Car& car, const char* name, float side) {
    const Vec3 low = car.size.cargo.min(), high = car.size.cargo.max();
    // The hinge line is the box's outer rear edge. Mirroring high.x by side, -1 or 1, takes the
    // cargo box to be centred on the car.
    const Vec3 hinge{high.x * side, car.size.cargo.center.y, low.z};
    // Only at full detail is the door a part of its own, set at its hinge; otherwise its geometry
    // joins the body.
    VehiclePart& door = car.detail == CarDetail::Full ? car.model.addPart(name, "", hinge) : car.body;
    door.add(boxBetween({0.006f * side, low.y + 0.05f, low.z - 0.02f},
                        {(high.x - 0.03f) * side, high.y - 0.05f, low.z + 0.02f}),
             kWhite);
    if (car.isFar()) return;
    door.add(
        cylinder({0.3f * side, low.y + 0.05f, low.z - 0.04f}, {0.3f * side, high.y - 0.05f, low.z - 0.04f}, 0.016f, 6),
        kSteel);
    door.add(box({0.26, 0.035, 0.025}).move({0.42f * side, low.y + 0.5f, low.z - 0.045f}), kSteel);
    for (const float y : {-0.85f, 0.f, 0.85f})
        door.add(box({0.26, 0.07, 0.03}, 0.008f).move(hinge + Vec3{-0.13f * side, y, -0.025}), kSteel);
}

/// Lying flat in a cradle hung from the frame, behind the rear tyres.
void addSpareWheel(Car& car, float frameUnderside) {
    const CarDimensions& size = car.size;
    using truckGear::kSpareRadius, truckGear::kSpareWidth;
    const float front = size.rearAxleZ - size.wheelRadius - truckGear::kSpareBehindTyre;
    // Lying flat, the wheel has its underside at kGuardBottom, just where the cradle's straps have
    // their top.
    const Vec3 hub{0, truckGear::kGuardBottom + kSpareWidth / 2, front - kSpareRadius};
    car.body.add(
        cylinder(hub - kUp * (kSpareWidth / 2), hub + kUp * (kSpareWidth / 2), kSpareRadius, car.isFar() ? 8 : 20),
        kRubber);
    if (car.isFar()) return;
    // Stands 5 mm proud of the tyre above and below, or the tyre's flat ends would hide it.
    car.body.add(cylinder(hub - kUp * (kSpareWidth / 2 + 0.005f), hub + kUp * (kSpareWidth / 2 + 0.005f),
                          kSpareRadius * 0.6f, 16),
                 kWhite);
    // The cradle: two straps under the tyre, up to the rails either side.
    for (const float x : {-0.42f, 0.42f}) {
        car.body.add(boxBetween({x - 0.03f, truckGear::kGuardBottom - 0.02f, hub.z - kSpareRadius},
                                {x + 0.03f, truckGear::kGuardBottom, hub.z + kSpareRadius}),
                     kChassis);
        for (const float z : {hub.z - kSpareRadius, hub.z + kSpareRadius - 0.04f})
            car.body.add(
                boxBetween({x - 0.03f, truckGear::kGuardBottom - 0.02f, z}, {x + 0.03f, frameUnderside, z + 0.04f}),
                kChassis);
    }
}

/// The ladder frame, tank, guards and lamps under a truck's box.
void addTruckFrame(Car& car) {
    const CarDimensions& size = car.size;
    const Vec3 low = size.cargo.min();
    // The lamp beam lies 6 cm inside the box's rear edge. Lamps centred 4 cm behind it sink 5 mm
    // into its face, so no gap shows.
    const float z = low.z + 0.06f, y = low.y - 0.16f;
    car.body.addPair(boxBetween({0.36, low.y - truckGear::kFrameDepth, low.z + 0.1f}, {0.46, low.y, size.rearZ + 0.3f}),
                     kChassis);
    car.body.add(box({2.5, 0.2, 0.06}).move({0, y, z}), kChassis);
    car.body.addPair(box({0.24, 0.12, 0.03}).move({1.06, y, z - 0.04f}), kTailLamp);
    car.model.addPart("taillights", "", {1.06, y, z - 0.06f});
    car.model.addPart("seta_tras", "", {0.86, y, z - 0.06f});
    car.model.addPart("luz_de_re", "", {0.72, y, z - 0.06f});
    // The three named light parts come before this return, so a far truck has them too, though it
    // draws only the tail lamps.
    if (car.isFar()) return;
    car.body.addPair(box({0.13, 0.12, 0.03}).move({0.86, y, z - 0.04f}), kSignal);
    car.body.addPair(box({0.13, 0.12, 0.03}).move({0.72, y, z - 0.04f}), kHeadlamp);
    car.body.mesh.add(numberPlate(car.style.registration, {0.4, 0.13}).move({0, y, z - 0.04f}));
    car.body.addPair(box({0.08, 0.36, 0.06}).move({0.41, y - 0.22f, z + 0.05f}), kChassis);
    for (int stripe = 0; stripe < 8; ++stripe) {
        // Eight blocks as wide as their spacing join into one bar of 2.32 m, centred on the car
        // and starting with red.
        car.body.add(box({0.29, 0.11, 0.08}).move({0.29f * (stripe - 3.5f), 0.5, z}),
                     stripe % 2 ? kWhite : gloss(0xd41c1c));
    }
    car.body.addPair(box(truckGear::kTankSize, 0.12f, 2).move(truckGear::kTank), kAlloy);
    car.body.addPair(box({0.62, 0.6, 0.02}).move({size.halfTrack() - 0.14f, 0.66, size.rearAxleZ - 0.66f}), kRubber);
    // The side guards hang as low as the law has them, from the tanks to the rear tyres.
    using truckGear::kGuardX, truckGear::kGuardBottom, truckGear::kRailHeight;
    // With z growing forwards, this is the guards' end just ahead of the rear tyre, and
    // kGuardRearZ the end nearer the cab.
    const float guardFront = size.rearAxleZ + size.wheelRadius + truckGear::kGuardToTyre;
    for (const float height : {kGuardBottom, kGuardBottom + truckGear::kGuardRailGap}) {
        car.body.addPair(boxBetween({kGuardX - truckGear::kGuardWidth, height, guardFront},
                                    {kGuardX, height + kRailHeight, truckGear::kGuardRearZ}),
                         kAlloy);
    }
    // The underside of the frame rails, to which both the guard posts and the spare wheel's cradle
    // reach.
    const float postTop = low.y - truckGear::kFrameDepth;
    for (const float post : {guardFront + 0.15f, truckGear::kGuardRearZ - 0.2f}) {
        car.body.addPair(
            boxBetween({kGuardX - 0.04f, kGuardBottom, post - 0.03f}, {kGuardX - 0.01f, postTop, post + 0.03f}),
            kChassis);
    }
    addSpareWheel(car, postTop);
    // The underrun bar under the cab's front bumper.
    const float bar = size.halfWidth - truckGear::kFrontBarInset, nose = size.frontZ - truckGear::kFrontBarInset;
    car.body.add(
        boxBetween({-bar, kGuardBottom, nose - truckGear::kFrontBarDepth}, {bar, size.sill + 0.015f, nose}, 0.02f),
        kChassis);
}

void addCargoBox(Car& car) {
    const Bounds& cargo = car.size.cargo;
    const Vec3 low = cargo.min(), high = cargo.max();
    MeshBuilder walls = boxBetween(low, high).removeFaces([](Vec3, Vec3 normal) { return normal.z < -0.9f; });
    car.body.add(walls, kWhite);
    // The white outside must be added first, since flipping changes walls itself. With the normals
    // turned inwards, inflating moves this lining 2 cm into the box.
    car.body.add(walls.flip().inflate(0.02f), matt(0xb09468));
    addCargoDoor(car, carNode::kLeftRearDoor, -1);
    addCargoDoor(car, carNode::kRightRearDoor, 1);
    addTruckFrame(car);
    if (car.isFar()) return;
    for (int from = 0; from < 8; ++from) {
        // Corners are numbered with one bit per axis, so an edge joins two numbers that differ in
        // one bit. Starting only where that bit is clear draws each of the 12 edges once: corner 5
        // gives just the edge to 7.
        for (const int axis : {1, 2, 4}) {
            if (!(from & axis))
                car.body.add(beam(cargo.corner(from), cargo.corner(from | axis), {0.09, 0.09}, 0.015f), kAlloy);
        }
    }
}

} // namespace

// The bed's floor plan, with y standing for the car's z. Its left edge only just passes the
// centreline, so users must mirror the right half, as addBed does.
Outline bedPlan(const Car& car) {
    return rectangle({-0.3, car.size.rearZ + 0.12f}, {car.size.halfWidth - 0.135f, car.size.cabinRearZ - 0.03f});
}

void addUnderbody(Car& car) {
    addFloorAndWells(car);
    // A frameBottom of zero or less means the car has no ladder frame.
    if (car.size.frameBottom > 0) addFrame(car);
    if (car.style.rear == CarRear::Bed) addBed(car);
    if (car.style.rear == CarRear::CargoBox) addCargoBox(car);
    if (car.detail != CarDetail::Full) return;
    addEngineBay(car);
    const Vec3 tip{car.size.halfWidth * 0.58f, car.size.sill + 0.1f, car.size.rearZ + 0.06f};
    car.body.add(turned({{0.036, -0.2}, {0.036, 0}, {0.03, 0}}, tip, -kForward, 10), kSteel);
    // A dark cone running 6 cm back into the pipe from its 3 cm mouth makes it look hollow.
    car.body.add(turned({{0.03, 0}, {0, -0.06}}, tip, -kForward, 10), kVoid);
    // Turned half round, so that the part's forward axis points out behind the car.
    car.model.addPart(carNode::kExhaust, "", tip, Quat::euler(0, 180, 0));
}

} // namespace content
