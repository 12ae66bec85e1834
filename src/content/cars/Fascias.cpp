/*
 * Builds the front and rear detailing of a car by carving it out of the bare lower body. Each step
 * takes `skin` by reference and removes the pieces it finishes, so later steps only see what is
 * left: lamps and grille go first, then the bumper openings, and last the broad plastic and bumper
 * areas. Whatever remains in `skin` goes back to the caller to be painted. Far cars get flat
 * inlays without housings, projectors or bars, yet keep the lamp markers.
 */
#include "content/cars/Coachwork.h"

namespace content {

using namespace finish;

namespace {

constexpr Finish kReflector{0x9aa6b2, 0.8f, 0.9f, VehicleSlot::Lens};
/// Outlines that cross the middle of the car start here, since inlays are mirrored.
constexpr float kPastMiddle = -0.3f;

// An empty part that only marks a point; the markers are placed before the far return, so they
// exist at each level of detail.
void addMarker(Car& car, const char* name, Vec3 point) {
    car.model.addPart(name, "", point);
}

// Turns a chrome ring and a domed lens round the forward axis, and adds both to the two sides at
// once, so callers pass only a positive x. With a radius of 0.056 the dome rises from 0.012 at its
// rim to 0.0344 at its centre.
void addProjector(Car& car, float x, float y, float radius) {
    const Vec3 centre = car.onNose(x, y);
    const int segments = car.detail == CarDetail::Full ? 12 : 8;
    car.body.addPair(
        turned({{radius * 1.2f, -0.05}, {radius * 1.2f, 0.012}, {radius, 0.014}}, centre, kForward, segments), kChrome);
    car.body.addPair(turned({{radius, 0.012}, {radius * 0.7f, 0.012f + radius * 0.25f}, {0, 0.012f + radius * 0.4f}},
                            centre, kForward, segments),
                     kHeadlamp);
}

void addHeadlamps(Car& car, MeshBuilder& skin, float top) {
    const float outer = car.size.halfWidth, inner = car.style.grille.x + 0.05f;
    // Nothing behind this z is cut. A rounder nose sweeps further back, so the limit retreats with
    // it: 0.2 m behind the front at roundness 0, 0.5 m at 1.
    const float limit = car.size.frontZ - 0.2f - 0.3f * car.style.roundness;
    const CarHeadlamps kind = car.style.headlamps;
    const float bottom = top - (kind == CarHeadlamps::Swept ? 0.1f : 0.16f), middle = (top + bottom) / 2;
    const Outline outline = kind == CarHeadlamps::Swept ? Outline{{inner + 0.04f, bottom},
                                                                  {outer - 0.1f, bottom + 0.01f},
                                                                  {outer - 0.02f, top + 0.07f},
                                                                  {inner, top}}
                                                        : rectangle({inner, bottom}, {outer - 0.05f, top});
    // With inner at 0.5 and outer at 0.9, the projectors stand at x = 0.596 and 0.716, and the
    // headlight marker midway between them.
    const float first = inner + (outer - inner) * 0.24f, second = inner + (outer - inner) * 0.54f;
    addMarker(car, "headlights", car.onNose((first + second) / 2, middle));
    addMarker(car, "seta_frente", car.onNose(outer - 0.09f, middle + 0.02f));
    if (car.isFar()) return car.body.inlay(skin, seenFromFront(outline, limit), kHeadlamp);

    // The housing is cut 12 mm larger than the lamp, then the lamp is cut out of it, which leaves
    // a 12 mm black rim. Cutting the lamp first would leave the housing a hole instead.
    MeshBuilder housing = cutOut(skin, seenFromFront(offsetOutline(outline, 0.012f), limit - 0.012f));
    MeshBuilder lamp = cutOut(housing, seenFromFront(outline, limit));
    car.body.add(housing, kPianoBlack);
    // A field is negative inside its region, so this takes the outer end of the lamp. It comes
    // before the strip below, which would otherwise run on into the signal.
    car.body.inlay(lamp, {[&](Vec3 point) { return outer - 0.115f - std::abs(point.x); }}, kSignal);
    if (kind != CarHeadlamps::Round) car.body.inlay(lamp, {behindPlane(kUp * (bottom + 0.024f), kUp)}, kHeadlamp);
    car.body.add(lamp, kind == CarHeadlamps::Round ? kBlack : kReflector);
    const float radius = kind == CarHeadlamps::Round ? 0.056f : kind == CarHeadlamps::Square ? 0.045f : 0.03f;
    for (const float x : {first, second})
        addProjector(car, x, middle + (kind == CarHeadlamps::Round ? 0 : 0.012f), radius);
}

void addGrille(Car& car, MeshBuilder& skin, float top) {
    constexpr float kBarPitch = 0.052f;
    const Vec2 grille = car.style.grille;
    const float limit = car.size.frontZ - 0.4f, bottom = top - grille.y;
    const Outline outline{{kPastMiddle, bottom}, {grille.x - 0.03f, bottom}, {grille.x, top}, {kPastMiddle, top}};
    car.body.inlay(skin, seenFromFront(outline, limit), kVoid);
    if (car.isFar()) return;
    // The opening itself has already left the skin, so the wider outline finds only a 20 mm frame
    // round it.
    car.body.inlay(skin, seenFromFront(offsetOutline(outline, 0.02f), limit), car.style.brightwork);
    // A grille 0.2 high gets three bars, at 0.05, 0.10 and 0.15 above its bottom; one lower than
    // the pitch gets none. Five points on the nose let each bar follow its curve.
    const int bars = static_cast<int>(grille.y / kBarPitch);
    for (int bar = 1; bar <= bars; ++bar) {
        const float y = bottom + grille.y * bar / (bars + 1);
        const Vec3 end = car.onNose(grille.x - 0.02f, y), half = car.onNose(grille.x / 2, y);
        car.body.add(tube({mirrored(end), mirrored(half), car.onNose(0, y), half, end}, 0.011f, 4, Caps::None),
                     car.style.brightwork);
    }
    car.body.add(extrude(roundedRect({0.1, 0.04}, 0.018f, 1), 0.024f)
                     .move(car.onNose(0, top - grille.y * 0.45f) + kForward * 0.012f),
                 kChrome);
}

void addFrontBumper(Car& car, MeshBuilder& skin) {
    // The intake is at most 0.13 high and ends at least 20 mm below the top of the bumper.
    const float low = car.size.sill + 0.125f, high = std::min(low + 0.13f, car.bumperTop() - 0.02f);
    const float half = car.size.halfWidth, limit = car.size.frontZ - 0.45f;
    car.body.inlay(
        skin,
        seenFromFront({{kPastMiddle, low}, {half * 0.58f, low}, {half * 0.48f, high}, {kPastMiddle, high}}, limit),
        kVoid);
    const auto plate = [&] {
        car.body.mesh.add(facing(numberPlate(car.style.registration, {0.4, 0.13}),
                                 car.onNose(0, high - 0.05f) + kForward * 0.012f, kForward));
    };
    // Of the far levels, only Parked carries a number plate.
    if (car.isFar()) {
        if (car.detail == CarDetail::Parked) plate();
        return;
    }
    car.body.inlay(
        skin,
        seenFromFront({{half * 0.66f, low}, {half * 0.86f, low}, {half * 0.86f, high}, {half * 0.6f, high - 0.02f}},
                      limit),
        kPlastic);
    if (car.detail == CarDetail::Full) addProjector(car, half * 0.75f, (low + high) / 2, 0.028f);
    plate();
}

void addTailLamps(Car& car, MeshBuilder& skin) {
    const CarTailLamps kind = car.style.tailLamps;
    const float half = car.size.halfWidth, top = car.shoulderAt(car.size.rearZ) - 0.075f;
    const float bottom = top - (kind == CarTailLamps::Upright ? 0.32f : kind == CarTailLamps::Bar ? 0.1f : 0.14f);
    const float inner = kind == CarTailLamps::Bar ? 0.12f : half - (kind == CarTailLamps::Upright ? 0.17f : 0.4f);
    // The outline runs 0.1 past the widest point so that the lamp wraps round the corner; this
    // limit decides how far along the flank it reaches.
    const float limit = car.size.rearZ + 0.12f + 0.22f * car.style.roundness;
    const Outline outline{{inner + (kind == CarTailLamps::Wrapped ? 0.07f : 0), bottom},
                          {half + 0.1f, bottom},
                          {half + 0.1f, top},
                          {inner, top}};
    addMarker(car, "taillights", car.onTail(half - 0.13f, top - 0.035f));
    addMarker(car, "seta_tras", car.onTail(half - 0.07f, bottom + 0.02f));
    addMarker(car, "luz_de_re", car.onTail(half - 0.15f, bottom + 0.02f));
    const auto plate = [&] {
        const float plateHeight =
            car.style.rear == CarRear::Hatch || kind == CarTailLamps::Wrapped ? top - 0.13f : car.bumperTop() - 0.08f;
        // The depth is read 6 cm below the plate's centre, near its lower edge, because a tail
        // that leans in towards the top stands further out there.
        car.body.mesh.add(numberPlate(car.style.registration, {0.4, 0.13})
                              .move(car.onTail(0, plateHeight - 0.06f).withY(plateHeight) - kForward * 0.008f));
    };
    if (car.isFar()) {
        car.body.inlay(skin, seenFromBehind(outline, limit), kTailLamp);
        if (car.detail == CarDetail::Parked) plate();
        return;
    }

    MeshBuilder housing = cutOut(skin, seenFromBehind(offsetOutline(outline, 0.012f), limit + 0.012f));
    MeshBuilder lamp = cutOut(housing, seenFromBehind(outline, limit));
    // The lower third of the lamp, from 0.24 inside the flank outwards. Its outer 0.11 becomes the
    // signal and the rest takes the headlamp finish, which puts "seta_tras" and "luz_de_re" each
    // on its own patch.
    MeshBuilder strip = cutOut(
        lamp, seenFromBehind(rectangle({half - 0.24f, 0}, {half + 0.1f, bottom + (top - bottom) * 0.33f}), limit));
    car.body.inlay(strip, {[&](Vec3 point) { return half - 0.11f - std::abs(point.x); }}, kSignal);
    car.body.add(strip, kHeadlamp);
    car.body.add(lamp, kTailLamp);
    car.body.add(housing, kPianoBlack);
    plate();
}

} // namespace

void addFascias(Car& car, MeshBuilder& skin) {
    const CarDimensions& size = car.size;
    const float top = car.shoulderAt(size.frontZ) - 0.035f;
    addHeadlamps(car, skin, top);
    addGrille(car, skin, top);
    addFrontBumper(car, skin);
    if (car.style.rear != CarRear::CargoBox) addTailLamps(car, skin);
    if (car.isFar()) return;
    // Plastic reaches 6 cm above the sill and climbs behind the rear axle: 0.7 m behind it the
    // edge is 0.09 higher, at 15 cm.
    const auto skirt = [&](Vec3 point) {
        return point.y - size.sill - 0.06f - 0.18f * std::clamp(size.rearAxleZ - point.z - 0.2f, 0.f, 1.f);
    };
    car.body.inlay(skin, {skirt}, kPlastic);
    // Bumpers in body colour need no cut, since the skin left over is painted anyway.
    if (car.style.bumpers.slot == VehicleSlot::Paint) return;
    const CutField low = behindPlane(kUp * car.bumperTop(), kUp);
    car.body.inlay(skin, {low, behindPlane(kForward * size.frontAxleZ, -kForward)}, car.style.bumpers);
    car.body.inlay(skin, {low, behindPlane(kForward * size.rearAxleZ, kForward)}, car.style.bumpers);
}

} // namespace content
