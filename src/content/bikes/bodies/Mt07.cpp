/*
 * Shapes the bodywork of one bike, states its style and describes the spare fronts that can
 * replace its own. addBodywork, reached through the style, builds the tank, the factory mask and
 * the rest, and turns each entry of mt07SpareFronts into a separate part. That list is public, so
 * other code can read the same positions and display sizes that the parts are built from. Masks
 * and tank have their coloured areas inlaid before the remaining surface is added.
 */
#include "content/bikes/bodies/Mt07.h"

#include "content/bikes/Fittings.h"
#include "content/bikes/Mechanics.h"

// The hooligan twin: humped tank with air scoops, stubby tail, one-eyed lamp, loud wheels.

namespace content {

using namespace finish;

namespace {

constexpr Finish kAcid = gloss(0xd6f216);
constexpr Finish kStorm{0x70757d, 0.2f, 0.55f};

void addTankAndScoops(Bike& bike) {
    MeshBuilder tank = hull(section::sculptedTank(),
                            {{-0.12, 0.72, 0.82, 0.085},
                             {-0.03, 0.7, 0.95, 0.135},
                             {0.07, 0.7, 1.02, 0.185},
                             {0.19, 0.72, 1.01, 0.205},
                             {0.3, 0.75, 0.95, 0.16},
                             {0.335, 0.79, 0.9, 0.07}},
                            2);
    VehiclePart& part = bike[bikeNode::kTank];
    // The lettering comes before the inlays, while the tank is whole, and sits clear of them: the
    // plastic below reaches only 0.825 at z = 0.13.
    part.add(flankLettering(tank, "700", {0.13, 0.938}, 0.026f, -2), kAcid);
    part.inlay(tank, seenFromAbove({{-0.1, -0.2}, {0.04, -0.2}, {0.075, 0.4}, {-0.1, 0.4}}, 0.8f), kPlastic);
    part.inlay(tank, seenFromSide({{-0.2, 0.6}, {0.4, 0.6}, {0.4, 0.78}, {-0.2, 0.88}}), kPlastic);
    addTank(bike, tank, 0.15f);

    VehiclePart& sides = bike[bikeNode::kSides];
    const Path scoop{{0.13, 0.83, 0.02}, {0.18, 0.815, 0.18}, {0.195, 0.785, 0.32}, {0.185, 0.75, 0.42}};
    const Outline mouth{{-0.04, -0.04}, {0.02, -0.055}, {0.04, 0.01}, {0.015, 0.05}, {-0.04, 0.05}};
    // The scoop widens towards the front, from 0.35 of the mouth's outline to 1.1.
    sides.addPair(sweep(mouth, scoop, {.size = [](float along) { return 0.35f + 0.75f * along; }, .creaseDegrees = 30}),
                  kStorm);
    // A dark plug only 0.003 long sits at the scoop's front end. At 0.85 of the outline against
    // the scoop's 1.1 it leaves a rim round it, and the scoop looks hollow.
    sides.addPair(sweep(mouth, {scoop[3], scoop[3] + Vec3{0, -0.001, 0.003}}, {.size = [](float) { return 0.85f; }}),
                  kVoid);
    sides.addPair(panel({{{0.185, 0.56, 0.27}, {0.19, 0.53, 0.32}, {0.185, 0.55, 0.37}},
                         {{0.19, 0.66, 0.22}, {0.21, 0.65, 0.32}, {0.195, 0.65, 0.4}},
                         {{0.18, 0.75, 0.25}, {0.19, 0.74, 0.33}, {0.18, 0.73, 0.39}}}),
                  kPaint);
    sides.addPair(panel({{{0.13, 0.66, -0.3}, {0.15, 0.56, -0.17}, {0.15, 0.64, 0.0}},
                         {{0.15, 0.72, -0.36}, {0.165, 0.67, -0.17}, {0.155, 0.7, 0.05}},
                         {{0.135, 0.76, -0.34}, {0.13, 0.735, -0.17}, {0.12, 0.75, 0.02}}}),
                  kStorm);
}

// The factory mask is mostly plastic, with paint on the brow alone; the spare fronts follow the
// same scheme.
void addLamp(Bike& bike) {
    MeshBuilder mask = hull(
        section::shield(),
        {{0.47, 0.8, 0.97, 0.08}, {0.52, 0.765, 1.0, 0.105}, {0.58, 0.77, 0.94, 0.085}, {0.61, 0.8, 0.89, 0.045}}, 2);
    addHeadlamp(bike, mask, {{0.045, 0.82}, {0.062, 0.82}, {0.09, 0.9}, {0.07, 0.905}}, 0.53f, {{0, 0.845, 0.032}});
    VehiclePart& front = bike[bikeNode::kFront];
    front.inlay(mask, seenFromSide({{0.5, 0.93}, {0.63, 0.885}, {0.63, 1.05}, {0.5, 1.05}}), kPaint);
    front.add(mask, kPlastic);
}

// Builds one spare front as a part of its own, with lamp, signals, cluster and markers, so that it
// can be swapped as a unit. The id goes into each name, which keeps the markers of two fronts
// apart, such as "Farol mt03" and "Farol mt09".
void addSpareFront(Bike& bike, const Mt07Front& frente) {
    const std::string name = std::string(bikeNode::kFront) + " " + frente.id;
    // A front that carries its cluster on the handlebar has to turn with the steering, so the
    // parent follows the bike's own cluster setting.
    const char* parent = bike.size.cluster.onHandlebar ? bikeNode::kHandlebar : bikeNode::kBody;
    VehiclePart& front = bike.model.addPart(name, parent);
    front.spare = true;
    MeshBuilder mask = hull(section::shield(), frente.mask, 2);
    addHeadlampTo(front, mask, frente.lamp, frente.lampZ, frente.projectors);
    // The mask must not be empty, and its first station must be the rearmost, since the painted
    // area starts 0.03 ahead of it. For the factory mask, which starts at 0.47, that rule gives
    // the 0.5 used in addLamp.
    const Station& top = frente.mask.front();
    front.inlay(mask, seenFromSide({{top.z + 0.03f, 0.93}, {0.63, 0.885}, {0.63, 1.05}, {top.z + 0.03f, 1.05}}),
                kPaint);
    front.add(mask, kPlastic);
    addSignals(front, frente.signal, 1);
    addCluster(front, frente.cluster);
    // A short stalk starts 0.035 behind the display's face and runs down and forward into the
    // mask.
    const Vec3 back = frente.cluster.centre - frente.cluster.normal * 0.035f;
    front.add(beam(back, back + Vec3{0, -0.11, 0.06}, {0.07, 0.025}, 0.006f), kBlack);
    bike.model.addPart("Farol " + std::string(frente.id), name, frente.headlamp);
    // The parent's name is read from the part in the model, not from the local string, which ends
    // with this function.
    addMarkerPair(bike, "Seta Frente " + std::string(frente.id), bike.model.part(name).name.c_str(), frente.signal);
}

void addSpareFronts(Bike& bike) {
    for (const Mt07Front& frente : mt07SpareFronts(bike.size)) addSpareFront(bike, frente);
}

void addBodywork(Bike& bike) {
    addTankAndScoops(bike);
    addLamp(bike);
    addSpareFronts(bike);
    addSeat(bike, -0.03f, -0.71f);
    addTail(bike, hull(section::tail(),
                       {{-0.815, 0.915, 0.955, 0.04},
                        {-0.7, 0.85, 0.93, 0.095},
                        {-0.54, 0.775, 0.875, 0.135},
                        {-0.4, 0.73, 0.805, 0.15},
                        {-0.28, 0.72, 0.755, 0.13}},
                       2));
    addFrontFender(bike, -50, 42, kPaint);
    addExhaust(bike, {{0.12, 0.21, -0.14}, {0.215, 0.33, -0.5}, {0.11, 0.135}, kBlack, kAlloy});
}

} // namespace

// Only the tilt of the display comes from the bike's dimensions, so it matches the factory
// cluster; the positions are fixed for this bike. Projectors are listed for both sides by hand, so
// a change to one needs its mirror image changed too. The headlamp point lies slightly ahead of
// the mask, at 0.62 against 0.615 for the first.
std::vector<Mt07Front> mt07SpareFronts(const BikeDimensions& size) {
    const Vec3 normal = size.cluster.normal;
    return {
        // Twin eyes under a wide brow.
        {.id = "mt03",
         .mask =
             {{0.46, 0.79, 0.98, 0.1}, {0.52, 0.76, 1.01, 0.125}, {0.58, 0.77, 0.95, 0.1}, {0.615, 0.8, 0.9, 0.055}},
         .lamp = {{0.03, 0.9}, {0.1, 0.875}, {0.112, 0.895}, {0.04, 0.925}},
         .lampZ = 0.53f,
         .projectors = {{0.055, 0.85, 0.026}, {-0.055, 0.85, 0.026}},
         .headlamp = {0, 0.85, 0.62},
         .signal = {0.17, 0.89, 0.48},
         .cluster = {{0, 1.06, 0.445}, normal, {0.13, 0.055}, true, {0.016, 0.004}}},
        // A slim mask with a single LED bar over two small projectors.
        {.id = "mt09",
         .mask =
             {{0.48, 0.8, 0.96, 0.07}, {0.53, 0.77, 0.99, 0.09}, {0.59, 0.78, 0.93, 0.075}, {0.62, 0.81, 0.88, 0.04}},
         .lamp = {{0.012, 0.885}, {0.07, 0.875}, {0.082, 0.888}, {0.015, 0.9}},
         .lampZ = 0.54f,
         .projectors = {{0.03, 0.84, 0.022}, {-0.03, 0.84, 0.022}},
         .headlamp = {0, 0.84, 0.63},
         .signal = {0.15, 0.87, 0.5},
         .cluster = {{0, 1.07, 0.44}, normal, {0.14, 0.062}, true, {0.014, 0.004}}},
    };
}

// Five cast spokes with a split of 30 give ten arms: the two of a pair reach the rim 30 degrees
// apart, with 42 degrees to the next pair.
BikeStyle mt07Style() {
    return {.paint = 0x12a8c4,
            .registration = "MTZ0E07",
            .wheels = {.rim = kAcid, .stripe = kAcid, .castSpokes = 5, .spokeSplit = 30},
            .engine = {.cylinders = 2, .size = 1.22, .tiltDegrees = 22, .covers = anodised(0x7a6a52)},
            .spring = kAcid,
            .addBodywork = addBodywork};
}

} // namespace content
