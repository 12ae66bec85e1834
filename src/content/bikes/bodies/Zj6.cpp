/*
 * Makes a four-cylinder bike's bodywork from literal coordinates and returns the style that
 * carries it. addBodywork, stored in the style, runs the helpers on one Bike: tank and sides
 * first, then cowl, seat, tail and fittings. Meshes with several finishes pass through their
 * inlays before what is left is added in paint, so a new inlay belongs above the matching add().
 */
#include "content/bikes/Fittings.h"

// The naked four: round-shouldered tank, four headers into a stub under the engine, pointed cowl.

namespace content {

using namespace finish;

namespace {

void addTankAndShrouds(Bike& bike) {
    MeshBuilder tank = hull(section::roundTank(), {{-0.11, 0.72, 0.8, 0.085},
                                                   {-0.04, 0.71, 0.92, 0.13},
                                                   {0.06, 0.72, 0.97, 0.175},
                                                   {0.21, 0.74, 0.975, 0.195},
                                                   {0.31, 0.78, 0.95, 0.15},
                                                   {0.35, 0.82, 0.91, 0.07}});
    // A strip rather than a patch: it starts at x 0.02, off the centre line, and is 0.025 wide at
    // the back and 0.03 at the front. Its ends at -0.2 and 0.4 lie beyond the tank's, so it never
    // stops short.
    bike[bikeNode::kTank].inlay(tank, seenFromAbove({{0.02, -0.2}, {0.045, -0.2}, {0.06, 0.4}, {0.03, 0.4}}, 0.8f),
                                kWhite);
    addTank(bike, tank, 0.18f);

    VehiclePart& sides = bike[bikeNode::kSides];
    MeshBuilder shroud = shrouds(bike, {{{0.19, 0.73, 0.14}, {0.2, 0.64, 0.3}, {0.195, 0.55, 0.39}},
                                        {{0.2, 0.78, 0.08}, {0.232, 0.76, 0.3}, {0.225, 0.72, 0.48}},
                                        {{0.185, 0.81, 0.12}, {0.185, 0.85, 0.29}, {0.17, 0.85, 0.42}}});
    sides.add(flankLettering(shroud, "600", {0.31, 0.795}, 0.034f, -4), kWhite);
    // The area starts at 0.2 while the shroud starts at 0.08, so the shroud's rear stays painted.
    sides.inlay(shroud, seenFromSide({{0.2, 0.5}, {0.5, 0.5}, {0.5, 0.68}, {0.2, 0.71}}), kAlloy);
    sides.add(shroud, kPaint);
    // The front column tucks in behind the shroud's rear edge: its lowest point is at x 0.185 and
    // the shroud's, at the same 0.14 along the bike, is at 0.19. Shift one and the other has to
    // follow, or a gap opens.
    sides.addPair(panel({{{0.12, 0.7, -0.42}, {0.145, 0.6, -0.22}, {0.16, 0.61, -0.04}, {0.185, 0.72, 0.14}},
                         {{0.15, 0.735, -0.44}, {0.16, 0.675, -0.22}, {0.165, 0.685, -0.04}, {0.19, 0.745, 0.14}},
                         {{0.135, 0.765, -0.42}, {0.135, 0.725, -0.22}, {0.115, 0.735, -0.04}, {0.165, 0.77, 0.14}}}),
                  kPlastic);
}

void addCowl(Bike& bike) {
    MeshBuilder cowl = hull(
        section::shield(),
        {{0.485, 0.85, 1.02, 0.125}, {0.55, 0.8, 1.075, 0.14}, {0.64, 0.77, 0.96, 0.11}, {0.705, 0.79, 0.86, 0.035}},
        2);
    addHeadlamp(bike, cowl, {{-0.05, 0.785}, {0.025, 0.785}, {0.105, 0.9}, {0.1, 0.945}, {-0.05, 0.9}}, 0.58f,
                {{0, 0.858, 0.028}});
    VehiclePart& front = bike[bikeNode::kFront];
    front.inlay(cowl, {behindPlane({0, 0, 0.515}, kForward)}, kPlastic);
    front.inlay(cowl, seenFromFront({{-0.1, 0.965}, {0.03, 0.965}, {0.09, 1.1}, {-0.1, 1.1}}, 0.4f), kPianoBlack);
    front.add(cowl, kPaint);
}

void addBodywork(Bike& bike) {
    addTankAndShrouds(bike);
    addCowl(bike);
    addSeat(bike, -0.03f, -0.76f);
    addTail(bike, hull(section::tail(), {{-0.895, 0.885, 0.93, 0.035},
                                         {-0.77, 0.815, 0.91, 0.105},
                                         {-0.59, 0.745, 0.85, 0.15},
                                         {-0.42, 0.7, 0.785, 0.16},
                                         {-0.28, 0.7, 0.735, 0.135}}));
    addGrabRails(bike, kAlloy);
    addFrontFender(bike, -60, 50, kPaint);
    // The silencer is short and nearly level: it runs 0.3 backwards and rises by just 0.035, from
    // 0.2 to 0.235.
    addExhaust(bike, {{0.11, 0.2, -0.12}, {0.2, 0.235, -0.42}, {0.11, 0.115}, kSteel, kGraphite});
}

} // namespace

BikeStyle zj6Style() {
    return {.paint = 0x1440c8,
            .registration = "ZJS6B00",
            .wheels = {.rim = kAlloy, .stripe = kSteel, .castSpokes = 5},
            .engine = {.cylinders = 4, .size = 1.15, .tiltDegrees = 28},
            .spring = kAlloy,
            .addBodywork = addBodywork};
}

} // namespace content
