/*
 * Builds one bike's body from coordinates written out by hand and describes the rest of it in a
 * BikeStyle. tigerStyle() hands out addBodywork as a value, and whoever calls it passes in the
 * Bike that the helpers then fill. A mesh stays a local while lettering, headlamp and inlays are
 * worked from it, and goes to its part in the main finish last. The unnamed namespace is what lets
 * the other bike files use the same function names without clashing at link time.
 */
#include "content/bikes/Fittings.h"

// The road-going adventure triple: twin lamps over a short beak, bare trellis, cast wheels.

namespace content {

using namespace finish;

namespace {

void addTankAndShrouds(Bike& bike) {
    // Rows run from back to front: a place along the bike, a lower and an upper height, then a
    // width. The tank is thus at its widest, 0.225, at 0.3.
    MeshBuilder tank = hull(section::sculptedTank(), {{-0.07, 0.75, 0.85, 0.085},
                                                      {0.03, 0.75, 0.97, 0.14},
                                                      {0.16, 0.76, 1.05, 0.2},
                                                      {0.3, 0.77, 1.055, 0.225},
                                                      {0.4, 0.8, 1.0, 0.17},
                                                      {0.44, 0.84, 0.95, 0.07}});
    bike[bikeNode::kTank].inlay(tank, seenFromSide({{-0.2, 0.6}, {0.25, 0.6}, {0.16, 0.88}, {-0.2, 0.9}}), kPlastic);
    addTank(bike, tank, 0.26f);

    VehiclePart& sides = bike[bikeNode::kSides];
    MeshBuilder shroud =
        shrouds(bike, {{{0.2, 0.77, 0.25}, {0.22, 0.64, 0.41}, {0.21, 0.62, 0.5}, {0.19, 0.82, 0.62}},
                       {{0.215, 0.86, 0.2}, {0.255, 0.84, 0.4}, {0.245, 0.86, 0.55}, {0.16, 0.93, 0.72}},
                       {{0.21, 0.92, 0.24}, {0.205, 0.96, 0.4}, {0.19, 0.99, 0.55}, {0.14, 1.03, 0.68}}});
    sides.add(flankLettering(shroud, "900", {0.45, 0.91}, 0.042f, 8), kPianoBlack);
    // The kVoid shape lies wholly inside the alloy area of the next inlay, so it has to claim its
    // patch first.
    sides.inlay(shroud, seenFromSide({{0.36, 0.78}, {0.42, 0.68}, {0.5, 0.67}, {0.54, 0.8}}), kVoid);
    sides.inlay(shroud, seenFromSide({{0.1, 0.5}, {0.8, 0.5}, {0.8, 0.88}, {0.1, 0.8}}), kAlloy);
    sides.add(shroud, kPaint);
}

void addNose(Bike& bike) {
    MeshBuilder nose =
        hull(section::shield(),
             {{0.62, 0.92, 1.14, 0.15}, {0.7, 0.91, 1.15, 0.175}, {0.79, 0.94, 1.09, 0.14}, {0.845, 0.97, 1.04, 0.05}});
    // The outline keeps to x from 0.025 to 0.16, clear of the centre line, which is what leaves
    // room for two lamps; a single lamp's outline starts at a negative x instead.
    addHeadlamp(bike, nose, {{0.025, 0.985}, {0.11, 0.985}, {0.16, 1.06}, {0.035, 1.045}}, 0.72f,
                {{0.08, 1.018, 0.022}});
    bike[bikeNode::kFront].add(nose, kPlastic);
    addWindscreen(bike, {0.1, 1.1, 0.79}, {0.14, 1.43, 0.6}, 0.07f);
    bike.model.addPart("bico", bikeNode::kFront)
        .add(hull(section::beak(), {{0.66, 0.87, 0.96, 0.165},
                                    {0.8, 0.89, 0.965, 0.135},
                                    {0.92, 0.885, 0.93, 0.08},
                                    {0.98, 0.875, 0.89, 0.03}}),
             kPaint);
}

void addBodywork(Bike& bike) {
    addTankAndShrouds(bike);
    addNose(bike);
    addSeat(bike, 0.03f, -0.75f);
    addTail(bike, hull(section::tail(), {{-0.945, 0.86, 0.905, 0.05},
                                         {-0.8, 0.83, 0.9, 0.09},
                                         {-0.6, 0.8, 0.87, 0.12},
                                         {-0.4, 0.77, 0.82, 0.125}}));
    addLuggageRack(bike, kBlack);
    addFrontFender(bike, -75, 45, kPlastic);
    addSumpGuard(bike, kAlloy);
    addExhaust(bike, {{0.17, 0.42, -0.42}, {0.215, 0.69, -0.92}, {0.11, 0.14}, kSteel, kBlack});
}

} // namespace

BikeStyle tigerStyle() {
    // Designated initialisers must keep the order in which BikeStyle declares its members, and a
    // member left out keeps its default.
    return {.paint = 0xf07812,
            .registration = "TGR9C00",
            .wheels = {.castSpokes = 5, .spokeSplit = 36},
            .engine = {.cylinders = 3, .size = 1.2, .tiltDegrees = 22},
            .frameFinish = kWhite,
            .swingArm = kGraphite,
            .fork = kBlack,
            .invertedFork = true,
            .handGuards = true,
            .addBodywork = addBodywork};
}

} // namespace content
