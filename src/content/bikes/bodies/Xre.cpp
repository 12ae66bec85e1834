/*
 * Assembles a tall bike's body, part by part, from coordinate tables, and pairs it with a style
 * that sets tyres, engine, frame and finishes. xreStyle() passes addBodywork along inside the
 * style, and the Bike given to that function later is the one thing its helpers share. Within a
 * helper the order matters: lettering and inlays are worked from a mesh before the mesh itself is
 * added in its main finish.
 */
#include "content/bikes/Fittings.h"

// The tall trail single: high beak, wire wheels, narrow waist, upswept silencer.

namespace content {

using namespace finish;

namespace {

// A colour of its own, so changing the paint in xreStyle() leaves the shroud's stripe as it is.
constexpr Finish kLime = gloss(0xe6f02a);

void addTankAndShrouds(Bike& bike) {
    MeshBuilder tank = hull(section::roundTank(), {{-0.04, 0.8, 0.88, 0.07},
                                                   {0.07, 0.78, 0.97, 0.115},
                                                   {0.19, 0.77, 1.06, 0.15},
                                                   {0.31, 0.79, 1.085, 0.15},
                                                   {0.39, 0.85, 1.05, 0.1},
                                                   {0.41, 0.9, 1.01, 0.05}});
    // Seen from above, the points are x and then the place along the bike. From -0.1 to 0.45 the
    // area outruns the tank at both ends, so the dark strip runs its full length, with an edge
    // that widens from x 0.045 at the back to 0.075 at the front.
    bike[bikeNode::kTank].inlay(tank, seenFromAbove({{-0.1, -0.1}, {0.045, -0.1}, {0.075, 0.45}, {-0.1, 0.45}}, 0.8f),
                                kPlastic);
    addTank(bike, tank, 0.29f);

    VehiclePart& sides = bike[bikeNode::kSides];
    MeshBuilder shroud =
        shrouds(bike, {{{0.125, 0.78, 0.03}, {0.17, 0.74, 0.25}, {0.19, 0.7, 0.42}, {0.18, 0.84, 0.56}},
                       {{0.125, 0.85, 0.0}, {0.19, 0.88, 0.25}, {0.22, 0.92, 0.47}, {0.17, 0.97, 0.7}},
                       {{0.11, 0.89, 0.04}, {0.15, 0.99, 0.24}, {0.17, 1.05, 0.46}, {0.125, 1.1, 0.68}}});
    sides.add(flankLettering(shroud, "300", {0.42, 0.975}, 0.05f, 14), kWhite);
    // The wedge stays above the dark area of the next inlay: at 0.68 it spans 0.915 to 0.955,
    // while the dark area ends near 0.888. Raising that area's upper edge by more than about 0.02
    // would make the two overlap.
    sides.inlay(shroud, seenFromSide({{0.02, 0.83}, {0.68, 0.915}, {0.68, 0.955}}), kLime);
    sides.inlay(shroud, seenFromSide({{0, 0.6}, {0.7, 0.6}, {0.7, 0.89}, {0, 0.81}}), kPlastic);
    sides.add(shroud, kPaint);
    // These panels reach forward to 0.06 and the shroud reaches back to 0.0, so the two overlap
    // and the joint stays covered.
    sides.addPair(panel({{{0.12, 0.8, -0.5}, {0.13, 0.68, -0.26}, {0.125, 0.62, -0.08}, {0.12, 0.74, 0.06}},
                         {{0.15, 0.84, -0.52}, {0.16, 0.77, -0.27}, {0.14, 0.74, -0.08}, {0.125, 0.78, 0.06}},
                         {{0.13, 0.87, -0.5}, {0.138, 0.825, -0.27}, {0.115, 0.815, -0.08}, {0.105, 0.82, 0.06}}}),
                  kGraphite);
}

void addNose(Bike& bike) {
    MeshBuilder nose =
        hull(section::shield(),
             {{0.6, 1.0, 1.27, 0.12}, {0.68, 0.97, 1.27, 0.14}, {0.76, 0.98, 1.19, 0.11}, {0.81, 1.02, 1.12, 0.05}});
    addHeadlamp(bike, nose, {{-0.05, 1.03}, {0.045, 1.03}, {0.1, 1.11}, {0.095, 1.15}, {-0.05, 1.13}}, 0.72f,
                {{0, 1.085, 0.024}});
    VehiclePart& front = bike[bikeNode::kFront];
    front.inlay(nose, {behindPlane({0, 0, 0.625}, kForward)}, kPlastic);
    front.inlay(nose, seenFromFront({{-0.1, 1.17}, {0.05, 1.17}, {0.11, 1.3}, {-0.1, 1.3}}, 0.6f), kPianoBlack);
    front.add(nose, kPaint);
    addWindscreen(bike, {0.07, 1.23, 0.725}, {0.085, 1.4, 0.62}, 0.04f);
    // The beak is a part of its own, apart from the nose, and runs on to 1.07 where the nose ends
    // at 0.81.
    bike.model.addPart("bico", bikeNode::kFront)
        .add(hull(section::beak(), {{0.62, 0.88, 1.01, 0.15},
                                    {0.78, 0.91, 1.01, 0.125},
                                    {0.95, 0.91, 0.965, 0.085},
                                    {1.07, 0.885, 0.905, 0.035}}),
             kPaint);
}

void addBodywork(Bike& bike) {
    addTankAndShrouds(bike);
    addNose(bike);
    addSeat(bike, 0.07f, -0.71f);
    addTail(bike, hull(section::tail(), {{-0.895, 0.91, 0.955, 0.05},
                                         {-0.76, 0.865, 0.945, 0.1},
                                         {-0.56, 0.825, 0.915, 0.145},
                                         {-0.38, 0.79, 0.865, 0.155},
                                         {-0.24, 0.79, 0.825, 0.135}}));
    addLuggageRack(bike, kAlloy);
    addFrontFender(bike, -80, 25, kPlastic);
    addSumpGuard(bike, kPlastic);
    addExhaust(bike, {{0.16, 0.6, -0.3}, {0.185, 0.79, -0.82}, {0.09, 0.125}, kBlack, kAlloy});
}

} // namespace

BikeStyle xreStyle() {
    // Neither castSpokes nor spokeSplit is given, so the wheels keep the defaults for both.
    return {.paint = 0x1c8a4a,
            .registration = "TRI3L00",
            .wheels = {.tread = BikeTread::Knobs, .twinDiscs = false},
            .engine = {.size = 1.12, .airCooled = true, .covers = kAlloy},
            .frame = BikeFrame::Cradle,
            .swingArm = kAlloy,
            .fork = kAlloy,
            .handGuards = true,
            .addBodywork = addBodywork};
}

} // namespace content
