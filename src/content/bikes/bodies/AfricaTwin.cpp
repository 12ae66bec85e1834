/*
 * Shapes the bodywork of one bike and states its style. africaTwinStyle returns the colours,
 * engine and chassis choices together with a pointer to addBodywork, which fills the bike's parts
 * when called. Shapes are given in the bike's own coordinates: x to the right, y up, z forward. A
 * panel is built whole, its coloured areas are inlaid first, and what is left is added last in the
 * main finish.
 */
#include "content/bikes/Fittings.h"
#include "content/bikes/Mechanics.h"

// The rally twin: upright tower with two eyes and no beak, slab flanks, gold wire wheels.

namespace content {

using namespace finish;

namespace {

constexpr Finish kSand = gloss(0xe2cf9e);
constexpr Finish kSunset = gloss(0xf06a14);
// The normal has unit length and tips the face up and back towards the rider.
const BikeCluster kLowerDisplay{{0, 1.3188, 0.453}, {0, 0.4402, -0.8979}, {0.166, 0.031}, false};

// Each hull station gives z, bottom, top and a width, listed from the rear forwards.
void addTankAndFlanks(Bike& bike) {
    MeshBuilder tank = hull(section::roundTank(), {{-0.14, 0.79, 0.89, 0.08},
                                                   {-0.04, 0.77, 1.0, 0.13},
                                                   {0.09, 0.76, 1.1, 0.185},
                                                   {0.22, 0.78, 1.12, 0.2},
                                                   {0.32, 0.82, 1.08, 0.16},
                                                   {0.35, 0.88, 1.02, 0.07}});
    bike[bikeNode::kTank].inlay(tank, seenFromSide({{-0.2, 0.6}, {0.4, 0.6}, {0.4, 0.96}, {-0.2, 0.89}}), kPlastic);
    addTank(bike, tank, 0.18f);

    VehiclePart& sides = bike[bikeNode::kSides];
    MeshBuilder flank =
        shrouds(bike, {{{0.16, 0.76, 0.0}, {0.21, 0.66, 0.24}, {0.22, 0.64, 0.42}, {0.19, 0.88, 0.62}},
                       {{0.16, 0.86, -0.02}, {0.24, 0.88, 0.24}, {0.25, 0.93, 0.47}, {0.155, 1.02, 0.73}},
                       {{0.14, 0.92, 0.0}, {0.195, 1.02, 0.24}, {0.195, 1.11, 0.47}, {0.13, 1.19, 0.67}}});
    // The lettering is fitted while the flank is still whole. At z = 0.36 it sits at 0.81, between
    // the plastic edge at 0.746 and the orange band at 0.8975, so it lands on the sand colour.
    sides.add(flankLettering(flank, "RALLY", {0.36, 0.81}, 0.042f, 14), kBlack);
    sides.inlay(flank, seenFromSide({{0, 0.83}, {0.8, 0.98}, {0.8, 1.07}}), kSunset);
    // The paint starts a little above the orange band and leaves a line of sand between them: at z
    // = 0.4 the band ends at 0.95 and the paint begins at 0.97.
    sides.inlay(flank, seenFromSide({{0, 0.855}, {0.8, 1.085}, {0.8, 1.3}, {0.4, 1.3}}), kPaint);
    sides.inlay(flank, seenFromSide({{-0.1, 0.5}, {0.7, 0.5}, {0.7, 0.78}, {-0.1, 0.7}}), kPlastic);
    sides.add(flank, kSand);
    sides.addPair(panel({{{0.125, 0.83, -0.62}, {0.14, 0.72, -0.38}, {0.14, 0.66, -0.18}, {0.15, 0.75, 0.0}},
                         {{0.15, 0.86, -0.64}, {0.165, 0.79, -0.38}, {0.15, 0.75, -0.18}, {0.155, 0.79, 0.0}},
                         {{0.13, 0.89, -0.62}, {0.14, 0.835, -0.38}, {0.12, 0.82, -0.18}, {0.12, 0.84, 0.0}}}),
                  kSand);
}

void addTower(Bike& bike) {
    MeshBuilder nose =
        hull(section::shield(),
             {{0.55, 0.96, 1.31, 0.14}, {0.65, 0.93, 1.28, 0.165}, {0.74, 0.96, 1.2, 0.14}, {0.785, 1.01, 1.13, 0.06}});
    addHeadlamp(bike, nose, {{0.022, 1.05}, {0.1, 1.04}, {0.14, 1.13}, {0.03, 1.125}}, 0.68f, {{0.075, 1.085, 0.024}});
    VehiclePart& front = bike[bikeNode::kFront];
    // Only the strip behind z = 0.58 turns to plastic, the rear 0.03 of a nose that starts at
    // 0.55.
    front.inlay(nose, {behindPlane({0, 0, 0.58}, kForward)}, kPlastic);
    front.inlay(nose, seenFromFront({{-0.1, 1.0}, {0.06, 1.0}, {0.13, 1.35}, {-0.1, 1.35}}, 0.5f), kPianoBlack);
    front.add(nose, kPaint);
    // This display is fixed here, apart from the cluster held in the bike's dimensions.
    addCluster(front, kLowerDisplay);
    addWindscreen(bike, {0.09, 1.22, 0.73}, {0.125, 1.56, 0.585}, 0.07f);
}

void addBodywork(Bike& bike) {
    addTankAndFlanks(bike);
    addTower(bike);
    addSeat(bike, -0.03f, -0.82f, matt(0x6a4226));
    addTail(bike, hull(section::tail(), {{-1.015, 0.91, 0.955, 0.05},
                                         {-0.87, 0.87, 0.945, 0.095},
                                         {-0.66, 0.84, 0.915, 0.135},
                                         {-0.46, 0.81, 0.865, 0.14}}));
    addLuggageRack(bike, kBlack);
    addFrontFender(bike, -70, 50, kSand);
    addSumpGuard(bike, kAlloy);
    // The silencer climbs 0.28 over a length of 0.52, about 28 degrees.
    addExhaust(bike, {{0.17, 0.47, -0.48}, {0.21, 0.75, -1.0}, {0.115, 0.16}, kAlloy, kBlack});
}

} // namespace

// The initialisers have to keep the order in which BikeStyle declares its fields; those left out
// take its defaults. Knobs also makes the wheel code sink the tyre under its blocks.
BikeStyle africaTwinStyle() {
    return {.paint = 0x12708a,
            .registration = "RLY1F10",
            .wheels = {.rim = kGold, .stripe = kGold, .tread = BikeTread::Knobs},
            .engine = {.cylinders = 2, .size = 1.28, .tiltDegrees = 20, .covers = anodised(0x8a6a40)},
            .frame = BikeFrame::Cradle,
            .swingArm = kAlloy,
            .fork = kGold,
            .invertedFork = true,
            .handGuards = true,
            .addBodywork = addBodywork};
}

} // namespace content
