/*
 * Turns tables of coordinates into a small bike's bodywork and returns the style that goes with
 * it. vevirStyle() merely stores addBodywork; no mesh is made until that is called with a Bike.
 * The helpers share that Bike and nothing else, each adding to its named parts. Where a mesh
 * carries a second finish, the inlay comes first and the mesh is added, or handed to addTank() or
 * addTail(), afterwards.
 */
#include "content/bikes/Fittings.h"

// The courier's 160: slim tank with shrouds, long flat seat, small cowl, twin shocks.

namespace content {

using namespace finish;

namespace {

void addTankAndShrouds(Bike& bike) {
    MeshBuilder tank = hull(section::roundTank(), {{-0.14, 0.70, 0.78, 0.075},
                                                   {-0.05, 0.685, 0.865, 0.115},
                                                   {0.06, 0.68, 0.92, 0.148},
                                                   {0.2, 0.69, 0.935, 0.16},
                                                   {0.285, 0.73, 0.92, 0.115},
                                                   {0.31, 0.77, 0.885, 0.055}});
    bike[bikeNode::kTank].inlay(tank, seenFromSide({{-0.2, 0.6}, {0.2, 0.6}, {0.1, 0.76}, {-0.2, 0.79}}), kBlack);
    addTank(bike, tank, 0.18f);

    VehiclePart& sides = bike[bikeNode::kSides];
    MeshBuilder shroud = shrouds(bike, {{{0.15, 0.72, 0.05}, {0.168, 0.68, 0.2}, {0.17, 0.62, 0.33}},
                                        {{0.148, 0.79, 0.0}, {0.195, 0.775, 0.21}, {0.2, 0.76, 0.43}},
                                        {{0.135, 0.825, 0.02}, {0.158, 0.87, 0.2}, {0.15, 0.875, 0.37}}});
    sides.add(flankLettering(shroud, "160", {0.26, 0.815}, 0.036f, 4), kWhite);
    // Three points make a wedge that starts at nothing at 0.02 and is 0.03 high at 0.44. The dark
    // area below keeps its distance: at 0.44 its upper edge is near 0.711 against the wedge's
    // 0.725, so a thin band of paint stays between them.
    sides.inlay(shroud, seenFromSide({{0.02, 0.775}, {0.44, 0.725}, {0.44, 0.755}}), kWhite);
    sides.inlay(shroud, seenFromSide({{0.1, 0.6}, {0.45, 0.55}, {0.45, 0.71}, {0.1, 0.73}}), kPlastic);
    sides.add(shroud, kPaint);
    // Mirrored here and kept in a local because two things are made from it: the cover itself and
    // the lettering that follows its surface. No inlay touches it, so it can be const.
    const MeshBuilder cover =
        panel({{{0.1, 0.66, -0.44}, {0.118, 0.55, -0.3}, {0.115, 0.53, -0.14}, {0.1, 0.61, -0.04}},
               {{0.145, 0.7, -0.47}, {0.152, 0.65, -0.31}, {0.14, 0.635, -0.14}, {0.118, 0.67, 0.0}},
               {{0.135, 0.74, -0.47}, {0.138, 0.725, -0.31}, {0.112, 0.725, -0.14}, {0.108, 0.72, 0.02}}})
            .addMirrorX();
    sides.add(cover, kPlastic);
    sides.add(flankLettering(cover, "VEVIR", {-0.24, 0.675}, 0.028f, -4), kAlloy);
}

void addCowl(Bike& bike) {
    MeshBuilder cowl = hull(section::shield(),
                            {{0.445, 0.83, 0.985, 0.108},
                             {0.505, 0.775, 1.03, 0.122},
                             {0.58, 0.765, 0.95, 0.1},
                             {0.622, 0.79, 0.88, 0.045}},
                            2);
    // The outline begins at x -0.05, past the centre line, so the lamp is one piece in the middle
    // rather than a pair.
    addHeadlamp(bike, cowl, {{-0.05, 0.785}, {0.04, 0.785}, {0.092, 0.87}, {0.088, 0.915}, {-0.05, 0.895}}, 0.53f,
                {{0, 0.85, 0.024}});
    VehiclePart& front = bike[bikeNode::kFront];
    front.inlay(cowl, seenFromFront({{-0.1, 0.935}, {0.04, 0.935}, {0.085, 1.05}, {-0.1, 1.05}}, 0.4f), kPianoBlack);
    // The plane stands 0.03 ahead of the cowl's rearmost row at 0.445, so the plastic is a narrow
    // rim round the back edge.
    front.inlay(cowl, {behindPlane({0, 0, 0.475}, kForward)}, kPlastic);
    front.add(cowl, kPaint);
}

void addBodywork(Bike& bike) {
    addTankAndShrouds(bike);
    addCowl(bike);
    addSeat(bike, -0.03f, -0.8f);
    MeshBuilder tail = hull(section::tail(), {{-0.92, 0.8, 0.855, 0.05},
                                              {-0.8, 0.755, 0.855, 0.11},
                                              {-0.62, 0.715, 0.81, 0.148},
                                              {-0.46, 0.68, 0.775, 0.158},
                                              {-0.3, 0.69, 0.735, 0.135}});
    bike[bikeNode::kTail].inlay(tail, seenFromSide({{-0.8, 0.81}, {-0.42, 0.715}, {-0.46, 0.745}}), kWhite);
    addTail(bike, tail);
    addGrabRails(bike, kBlack);
    addFrontFender(bike, -85, 48, kPaint);
    const Silencer silencer{{0.17, 0.245, -0.27}, {0.205, 0.41, -0.86}, {0.095, 0.12}, kBlack, kBlack};
    addExhaust(bike, silencer);
    // The panel follows the silencer by numbers alone, so moving one means moving the other. At
    // -0.55 the line between the silencer's ends is at x 0.187 and height 0.323; the panel's
    // middle row is at 0.247 and 0.33 there, about 0.06 further out.
    bike[bikeNode::kExhaust].add(panel({{{0.205, 0.265, -0.38}, {0.238, 0.29, -0.55}, {0.247, 0.35, -0.76}},
                                        {{0.213, 0.28, -0.36}, {0.247, 0.33, -0.55}, {0.256, 0.39, -0.79}},
                                        {{0.2, 0.305, -0.38}, {0.23, 0.37, -0.55}, {0.24, 0.425, -0.75}}},
                                       0.004f),
                                 kChrome);
}

} // namespace

BikeStyle vevirStyle() {
    // The wheel stripe repeats the paint's number, so the two must be changed together to go on
    // matching.
    return {.paint = 0xd2141e,
            .registration = "KEL1A60",
            .wheels = {.stripe = gloss(0xd2141e), .castSpokes = 5, .spokeSplit = 16, .twinDiscs = false},
            .engine = {.airCooled = true, .block = kGraphite, .covers = kAlloy},
            .frame = BikeFrame::Cradle,
            .fork = kAlloy,
            .addBodywork = addBodywork};
}

} // namespace content
