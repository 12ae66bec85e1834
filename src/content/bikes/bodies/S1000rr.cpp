/*
 * Shapes the bodywork of one faired sports bike and states its style. s1000rrStyle hands out
 * addBodywork, which builds the tank, calls addFairing and addNose, and then adds seat, tail,
 * cowl, fender and exhaust. Each large shape is made whole, has its lamp or coloured areas worked
 * in, and goes into its part last with whatever surface is left. The winglets and the cowl are
 * separate parts, attached to the sides and the tail.
 */
#include "content/bikes/Fittings.h"

// The superbike: full fairing with gills and winglets, bubble screen, clip-ons, needle tail.

namespace content {

using namespace finish;

namespace {

void addFairing(Bike& bike) {
    VehiclePart& sides = bike[bikeNode::kSides];
    MeshBuilder fairing =
        shrouds(bike, {{{0.15, 0.3, 0.06}, {0.2, 0.28, 0.24}, {0.19, 0.28, 0.38}, {0.13, 0.3, 0.47}},
                       {{0.225, 0.48, 0.25}, {0.235, 0.47, 0.34}, {0.225, 0.47, 0.43}, {0.18, 0.5, 0.52}},
                       {{0.19, 0.7, 0.1}, {0.25, 0.7, 0.33}, {0.25, 0.7, 0.55}, {0.13, 0.78, 0.82}},
                       {{0.16, 0.8, 0.14}, {0.195, 0.83, 0.35}, {0.215, 0.86, 0.58}, {0.198, 0.89, 0.75}}});
    sides.add(flankLettering(fairing, "1000", {0.43, 0.765}, 0.055f, 6), kWhite);
    // Three gills, 0.07 apart, lean back as they rise. For z = 0.27 the slot runs from 0.32 to
    // 0.345 at the bottom and from 0.265 to 0.305 at the top, which leaves 0.03 of bodywork before
    // the next.
    for (const float z : {0.27f, 0.34f, 0.41f}) {
        sides.inlay(fairing,
                    seenFromSide({{z + 0.05f, 0.52}, {z + 0.075f, 0.52}, {z + 0.035f, 0.65}, {z - 0.005f, 0.65}}),
                    kVoid);
    }
    // The stripe starts at 0.66, just above the gills' top at 0.65, and the black below ends at
    // 0.5, under their foot at 0.52. As the areas don't touch, their order is free; moving one
    // into another would make it matter.
    sides.inlay(fairing, seenFromSide({{0.05, 0.66}, {0.8, 0.66}, {0.8, 0.73}, {0.05, 0.685}}), kWhite);
    sides.inlay(fairing, seenFromSide({{-0.1, 0.2}, {0.7, 0.2}, {0.7, 0.5}, {-0.1, 0.42}}), kPianoBlack);
    sides.add(fairing, kPaint);
    // Half of the belly pan's section, from the bottom centre to the top centre, in fractions of
    // each station's width and height. The full width is reached only at the top edge.
    static const Outline kPan{{0, 0}, {0.65, 0}, {0.92, 0.4}, {1, 1}, {0, 1}};
    sides.add(hull(kPan,
                   {{-0.2, 0.17, 0.22, 0.1}, {0.0, 0.15, 0.3, 0.15}, {0.3, 0.15, 0.3, 0.18}, {0.47, 0.17, 0.3, 0.12}},
                   2),
              kPianoBlack);
    VehiclePart& winglets = bike.model.addPart("asinhas", bikeNode::kSides);
    // The blade's outline is in x and z, and it is 0.01 thick in y. Its tip at x = 0.29 spans z
    // 0.6 to 0.68.
    winglets.addPair(prism({{0.18, 0.76}, {0.29, 0.68}, {0.29, 0.6}, {0.21, 0.6}}, 0.755f, 0.765f, 0.003f),
                     kPianoBlack);
    // The end plate stands at the blade's tip and reaches past it on all sides, from 0.58 to 0.7
    // in z and from 0.735 to 0.79 in y. Shift the two together.
    winglets.addPair(sidePlate({{0.58, 0.79}, {0.59, 0.735}, {0.68, 0.735}, {0.7, 0.765}}, 0.29f, 0.006f), kPianoBlack);
}

void addNose(Bike& bike) {
    MeshBuilder nose = hull(
        section::shield(),
        {{0.645, 0.72, 1.05, 0.21}, {0.76, 0.73, 1.015, 0.2}, {0.88, 0.76, 0.94, 0.155}, {0.985, 0.81, 0.86, 0.05}});
    addHeadlamp(bike, nose, {{0.06, 0.835}, {0.13, 0.835}, {0.19, 0.905}, {0.08, 0.878}}, 0.78f,
                {{0.112, 0.858, 0.015}});
    VehiclePart& front = bike[bikeNode::kFront];
    // The dark intake comes before the wider black areas, so that it keeps its ground wherever
    // they overlap.
    front.inlay(nose, seenFromFront({{-0.1, 0.8}, {0.025, 0.8}, {0.042, 0.875}, {-0.1, 0.875}}, 0.9f), kVoid);
    front.inlay(nose, seenFromAbove({{-0.1, 0.6}, {0.14, 0.6}, {0.06, 0.87}, {-0.1, 0.87}}, 0.9f), kPianoBlack);
    front.inlay(nose, {behindPlane({0, 0, 0.655}, kForward)}, kPlastic);
    // The plane faces up, so this takes the underside of the nose, below y = 0.79.
    front.inlay(nose, {behindPlane({0, 0.79, 0.9}, kUp)}, kPianoBlack);
    front.add(nose, kPaint);
    addWindscreen(bike, {0.1, 0.945, 0.875}, {0.15, 1.2, 0.62}, 0.1f);
    const Vec3 signal = bike.size.frontSignal;
    // The mirrors are set from the bike's signal position, 0.035 behind it, and the lamps below
    // sit on the point itself. A change to frontSignal therefore moves both.
    addMirrors(bike[bikeNode::kMirrors], {0.14, 0.97, 0.74}, signal - kForward * 0.035f);
    bike[bikeNode::kMirrors].addPair(ellipsoid({0.035, 0.007, 0.008}, 8, 4).move(signal), gloss(kSignal.color));
}

void addBodywork(Bike& bike) {
    MeshBuilder tank = hull(section::sculptedTank(), {{-0.04, 0.74, 0.85, 0.09},
                                                      {0.02, 0.73, 0.975, 0.135},
                                                      {0.11, 0.73, 1.005, 0.185},
                                                      {0.27, 0.75, 0.995, 0.18},
                                                      {0.39, 0.78, 0.955, 0.125},
                                                      {0.44, 0.8, 0.9, 0.07}});
    // The tank is still whole here; addTank then takes what the inlay leaves.
    bike[bikeNode::kTank].inlay(tank, seenFromSide({{-0.2, 0.6}, {0.5, 0.6}, {0.5, 0.95}, {-0.2, 0.82}}), kPianoBlack);
    addTank(bike, tank, 0.2f);
    addFairing(bike);
    addNose(bike);
    addSeat(bike, 0.03f, -0.62f);
    // The cowl further down rests in this shape: at z = -0.68 the tail's top is near 1.006 and the
    // cowl starts at 0.975, about 0.03 inside. Lowering the tail by more than that opens a gap.
    MeshBuilder tail = hull(section::tail(), {{-0.795, 0.965, 1.015, 0.03},
                                              {-0.66, 0.895, 1.005, 0.09},
                                              {-0.5, 0.815, 0.95, 0.145},
                                              {-0.35, 0.76, 0.865, 0.16},
                                              {-0.2, 0.745, 0.785, 0.135}});
    // A slim white triangle along the flank, which must be inlaid before addTail uses up the
    // shape.
    bike[bikeNode::kTail].inlay(tail, seenFromSide({{-0.72, 0.965}, {-0.3, 0.79}, {-0.36, 0.845}}), kWhite);
    addTail(bike, tail);
    // The cover over the pillion's seat, which a wheelie held high grinds along with the tail and knocks off.
    bike.model.addPart(bikeNode::kSeatCowl, bikeNode::kTail)
        .add(hull(section::tail(), {{-0.75, 0.99, 1.045, 0.035},
                                    {-0.68, 0.975, 1.08, 0.08},
                                    {-0.6, 0.96, 1.095, 0.11},
                                    {-0.5, 0.96, 1.095, 0.125},
                                    {-0.41, 0.955, 1.045, 0.115}}),
             kPaint);
    addFrontFender(bike, -45, 52, kPianoBlack);
    addExhaust(bike, {{0.18, 0.27, -0.3}, {0.235, 0.49, -0.68}, {0.105, 0.125}, anodised(0x9a948c), kBlack});
}

} // namespace

// Seven cast spokes put the roots 360 / 7, about 51.4 degrees, apart. Only the stripe on the rim
// is set to white; the rim keeps the default finish.
BikeStyle s1000rrStyle() {
    return {.paint = 0x7a1cd0,
            .registration = "RRS1G00",
            .wheels = {.stripe = kWhite, .castSpokes = 7},
            .engine = {.cylinders = 4, .size = 1.12, .tiltDegrees = 30},
            .frame = BikeFrame::Beam,
            .frameFinish = kGraphite,
            .swingArm = kAlloy,
            .spring = gloss(0xf0c818),
            .fork = kGold,
            .invertedFork = true,
            .clipOns = true,
            .addBodywork = addBodywork};
}

} // namespace content
