/*
 * Shapes the bodywork of one touring bike and states its style. r1250Style hands out addBodywork,
 * which adds tank, shrouds, nose, beak, panniers and a spare dash to the bike. The beak, the
 * panniers and the dash are parts of their own under a named parent, while the other pieces go
 * into parts the bike shares with every style. Coloured areas are inlaid into a shape before the
 * rest of it is added.
 */
#include "content/bikes/Fittings.h"
#include "content/bikes/Mechanics.h"

// The big tourer: flat twin behind crash bars, vast tank, long beak, shaft drive, metal panniers.

namespace content {

using namespace finish;

namespace {

constexpr Finish kSilver{0xc4c7cc, 0.45f, 0.6f};

void addTankAndShrouds(Bike& bike) {
    MeshBuilder tank = hull(section::roundTank(), {{-0.13, 0.74, 0.86, 0.09},
                                                   {-0.03, 0.72, 0.99, 0.16},
                                                   {0.1, 0.71, 1.07, 0.235},
                                                   {0.24, 0.72, 1.075, 0.265},
                                                   {0.34, 0.76, 1.02, 0.22},
                                                   {0.375, 0.82, 0.96, 0.08}});
    VehiclePart& part = bike[bikeNode::kTank];
    part.inlay(tank, seenFromAbove({{-0.1, -0.2}, {0.06, -0.2}, {0.1, 0.4}, {-0.1, 0.4}}, 0.8f), kBlack);
    // Plastic covers the lower rear corner of the tank; the black strip inlaid before it keeps
    // whatever the two areas share.
    part.inlay(tank, seenFromSide({{-0.2, 0.6}, {0.2, 0.6}, {0.08, 0.9}, {-0.2, 0.92}}), kPlastic);
    addTank(bike, tank, 0.19f);

    VehiclePart& sides = bike[bikeNode::kSides];
    // Rows run from the bottom up and each from the rear forwards. The middle row stands out
    // furthest, to 0.295, which gives the shroud its bulge.
    MeshBuilder shroud =
        shrouds(bike, {{{0.235, 0.74, 0.17}, {0.255, 0.66, 0.32}, {0.24, 0.66, 0.44}, {0.2, 0.84, 0.56}},
                       {{0.25, 0.86, 0.12}, {0.295, 0.85, 0.3}, {0.27, 0.87, 0.47}, {0.17, 0.92, 0.68}},
                       {{0.23, 0.94, 0.14}, {0.24, 0.98, 0.3}, {0.21, 1.0, 0.47}, {0.14, 1.0, 0.66}}});
    sides.add(flankLettering(shroud, "1250", {0.36, 0.925}, 0.04f, 4), kPianoBlack);
    sides.inlay(shroud, seenFromSide({{0, 0.5}, {0.5, 0.5}, {0.56, 0.875}, {0, 0.85}}), kSilver);
    sides.add(shroud, kPaint);
    // The lower bar reaches x = 0.38, well outside the shroud, so a wider shroud needs wider bars.
    addCrashBars(bike, {{0.1, 0.27, 0.12}, {0.38, 0.33, 0.3}, {0.37, 0.58, 0.37}, {0.12, 0.62, 0.33}}, kSteel);
    // The upper bar starts on the lower one: at x = 0.33 that runs through about y = 0.586 and z =
    // 0.364, within 0.004 of this first point. Move both together.
    addCrashBars(bike, {{0.33, 0.59, 0.36}, {0.32, 0.78, 0.2}, {0.3, 0.86, 0.5}, {0.16, 0.82, 0.6}}, kSteel);
}

void addNose(Bike& bike) {
    MeshBuilder nose = hull(
        section::shield(),
        {{0.57, 0.95, 1.19, 0.135}, {0.66, 0.95, 1.18, 0.155}, {0.74, 0.97, 1.135, 0.135}, {0.775, 1.0, 1.1, 0.085}});
    addHeadlamp(bike, nose, {{-0.05, 1.005}, {0.09, 1.005}, {0.125, 1.06}, {0.11, 1.105}, {-0.05, 1.105}}, 0.7f,
                {{0.052, 1.052, 0.03}});
    bike[bikeNode::kFront].add(nose, kPlastic);
    addWindscreen(bike, {0.12, 1.15, 0.73}, {0.18, 1.5, 0.54}, 0.08f);
    MeshBuilder beak = hull(
        section::beak(),
        {{0.6, 0.86, 0.99, 0.185}, {0.77, 0.88, 0.985, 0.15}, {0.95, 0.865, 0.925, 0.105}, {1.07, 0.835, 0.86, 0.06}});
    VehiclePart& part = bike.model.addPart("bico", bikeNode::kFront);
    // The plane faces backwards, so "behind" it means ahead of z = 0.99: the last 0.08 of the beak
    // becomes plastic.
    part.inlay(beak, {behindPlane({0, 0, 0.99}, -kForward)}, kPlastic);
    part.add(beak, kPaint);
}

void addPanniers(Bike& bike) {
    VehiclePart& cases = bike.model.addPart("baus", bikeNode::kBody);
    // The centre of the right-hand case. Every piece is placed from it and mirrored to the left,
    // so moving the luggage takes this one value.
    const Vec3 centre{0.315, 0.745, -0.81};
    cases.addPair(box({0.2, 0.3, 0.42}, 0.022f, 2).move(centre), kSilver);
    // The band is 0.006 larger than the case in width and length, so it stands 0.003 proud on each
    // side instead of lying in the same surface.
    cases.addPair(box({0.206, 0.016, 0.426}, 0.006f).move(centre + kUp * 0.085f), kBlack);
    for (const float z : {-0.185f, 0.185f}) {
        // The corner caps also stand slightly proud. Upper ones sit at 0.128 against 0.125 below,
        // which lets them rise 0.006 over the lid.
        for (const float y : {-0.125f, 0.128f})
            cases.addPair(box({0.208, 0.056, 0.058}, 0.018f).move(centre + Vec3{0, y, z}), kPlastic);
        // Two brackets per case run from its inner face at x = 0.215 in to 0.075, towards the
        // rack.
        cases.addPair(beam(centre + Vec3{-0.1, 0.08, z * 0.6f}, centre + Vec3{-0.24, 0.11, z * 0.6f}, {0.02, 0.02}),
                      kSteel);
    }
}

/// The aftermarket dash that the workshop fits on the bar once the fairing comes off. Its axes are those the
/// display is laid on: z up and y back towards the rider.
void addVorniskDash(Bike& bike) {
    const Vec3 centre{0, 1.215, 0.40};
    // The rounded figures are not quite of unit length; normalising keeps the small offsets along
    // the normal exact.
    const Vec3 normal = Vec3{0, 0.491, -0.8711}.normalized();
    // This plain node comes first because the dash names it as its parent.
    bike.model.addPart("Guidao", bikeNode::kHandlebar, centre);
    // Its origin is where the display is drawn, just off the glass.
    VehiclePart& dash =
        bike.model.addPart("PainelVornisk", "Guidao", centre + normal * 0.0073f, Quat::look(Vec3::up(), -kForward));
    dash.spare = true;
    // The pieces are placed in the bike's coordinates, although the part has an origin and axes of
    // its own. Along the normal come the face at 0, the glass at 0.002 and the display at 0.0073,
    // so none of them coincide.
    addCluster(dash, {centre, normal, {0.157, 0.075}, true, {0.02, 0.008}});
    dash.add(facing(quad({0.16, 0.078}), centre + normal * 0.002f, normal), kGlass);
    const Vec3 back = centre - normal * 0.03f;
    dash.add(beam(back, back + Vec3{0, -0.07, -0.05}, {0.05, 0.02}, 0.005f), kBlack);
}

void addBodywork(Bike& bike) {
    addTankAndShrouds(bike);
    addNose(bike);
    addVorniskDash(bike);
    addSeat(bike, -0.03f, -0.8f);
    addTail(bike, hull(section::tail(), {{-0.995, 0.85, 0.9, 0.055},
                                         {-0.85, 0.83, 0.91, 0.1},
                                         {-0.65, 0.81, 0.885, 0.125},
                                         {-0.44, 0.78, 0.83, 0.13}}));
    addLuggageRack(bike, kSteel);
    addPanniers(bike);
    addFrontFender(bike, -80, 35, kPlastic);
    addSumpGuard(bike, kAlloy);
    addExhaust(bike, {{0.17, 0.33, -0.42}, {0.205, 0.51, -0.95}, {0.12, 0.15}, kChrome, kBlack});
}

} // namespace

// `flat` also reaches the wheel code, which then leaves out the rear sprocket, as suits a shaft
// drive.
BikeStyle r1250Style() {
    return {.paint = 0xf2c014,
            .registration = "BXR1D25",
            .wheels = {.tread = BikeTread::Knobs},
            .engine = {.cylinders = 2, .size = 1.2, .flat = true, .block = kGraphite, .covers = kBlack},
            .frameFinish = kGraphite,
            .swingArm = kAlloy,
            .spring = kWhite,
            .fork = kAlloy,
            .handGuards = true,
            .addBodywork = addBodywork};
}

} // namespace content
