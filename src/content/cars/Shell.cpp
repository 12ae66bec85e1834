/*
 * Builds the car's outer surface from level slices: one stack for the lower body, another for the
 * cabin. `addShell` opens the wheel arches, windows and any pickup bed, copies the result into
 * `car.lining`, lets `addFascias` carve the lamps, and paints what is left. `addLining` later
 * turns that copy into the inner surface, so it must run after `addShell`. Only right halves are
 * computed; walls are mirrored and cuts act on both sides.
 */
#include "content/cars/Coachwork.h"
#include "content/kit/Detail.h"

namespace content {

using namespace finish;
using engine::math::cosDeg;
using engine::math::sinDeg;

namespace {

// The corner radius and the two bows shape the cabin's plan, and `daylightOpening` adds them up to
// keep the side windows clear of the curved corners.
constexpr float kPillarRadius = 0.11f;
constexpr float kScreenBow = 0.17f;
constexpr float kRearWindowBow = 0.08f;
constexpr float kRoofCrown = 0.045f;
/// How far the cabin's foot stands in from the widest point of the body.
constexpr float kShoulderWidth = 0.075f;

/// A level slice through the body: a rounded rectangle whose ends bow outwards.
struct Plan {
    float rearZ;
    float frontZ;
    float halfWidth;
    float rearCorner;
    float frontCorner;
    // How much further in an end lies at the flank than at its middle, so `rearZ` and `frontZ` are
    // reached only on the centre line.
    float rearBow;
    float frontBow;
};

/// How many segments go across an end, round a corner and along a side.
struct Grain {
    int end;
    int corner;
    int side;
    int across; ///< Over the top.
};

// Rows of one wall share a grain and so have equal numbers of points: 35 for the finest lower
// body, 10 for a far one.
Grain grainOf(const Car& car, bool cabin) {
    if (car.isFar()) return {1, 2, cabin ? 1 : 3, 2};
    // A coarser level takes fewer of the traffic's segments, as the kit's curves do.
    if (car.detail == CarDetail::Traffic)
        return {CoarserCurves::steps(2), CoarserCurves::steps(3), CoarserCurves::steps(cabin ? 3 : 8),
                CoarserCurves::steps(4)};
    return {4, 4, cabin ? 7 : 18, 8};
}

/// One end of a plan, from its middle round the corner, as (x, distance from the very end).
Outline endOf(float halfWidth, float corner, float bow, const Grain& grain) {
    // The corner must not exceed the half width. With 0.9, a corner of 0.19 and a bow of 0.1, the
    // flat part ends at 0.71 and the last point is (0.9, 0.29).
    const float flat = halfWidth - corner;
    Outline end;
    // Stops short of the flat part's end, which the corner's first point supplies.
    for (int i = 0; i < grain.end; ++i) end.push_back({flat * i / grain.end, 0});
    for (int i = 0; i <= grain.corner; ++i) {
        const float degrees = 90.f * i / grain.corner;
        end.push_back({flat + corner * sinDeg(degrees), corner * (1 - cosDeg(degrees))});
    }
    for (Vec2& point : end) point.y += bow * engine::math::square(point.x / halfWidth);
    return end;
}

/// The right half of a plan as (x, z), from the middle of the tail to the middle of the nose.
Outline halfOf(const Plan& plan, const Grain& grain) {
    Outline half = endOf(plan.halfWidth, plan.rearCorner, plan.rearBow, grain);
    Outline nose = endOf(plan.halfWidth, plan.frontCorner, plan.frontBow, grain);
    for (Vec2& point : half) point.y += plan.rearZ;
    for (Vec2& point : nose) point.y = plan.frontZ - point.y;
    const Vec2 from = half.back();
    // Both ends of the side are left out, since the tail and the nose already contain them. The
    // nose is appended backwards, because it was built from the middle outwards.
    for (int i = 1; i < grain.side; ++i) half.push_back(lerp(from, nose.back(), static_cast<float>(i) / grain.side));
    half.insert(half.end(), nose.rbegin(), nose.rend());
    return half;
}

/// The domed top that closes the highest row of a wall.
MeshBuilder deckOver(const Path& edge, int columns, float crown) {
    constexpr float kRollOff = 0.55f;
    std::vector<Path> rows;
    for (const Vec3 point : edge) {
        // The rise starts at zero at either end and is complete 0.55 m in: halfway there, a crown
        // of 0.05 has reached 0.0375. It is also zero at both flanks, so the deck meets the wall
        // along its whole edge.
        const float fromEnd = std::min(point.z - edge.front().z, edge.back().z - point.z);
        const float rise = crown * (1 - engine::math::square(1 - std::min(fromEnd / kRollOff, 1.f)));
        Path& row = rows.emplace_back();
        for (int column = 0; column <= columns; ++column) {
            // The sine runs from -1 to 1 and sets the columns closer together near the flanks,
            // where the dome is steepest.
            const float across = sinDeg(180.f * column / columns - 90);
            row.push_back({point.x * across, point.y + rise * (1 - across * across), point.z});
        }
    }
    return sheet(rows);
}

MeshBuilder closedWalls(const std::vector<Path>& rows, int columns, float crown) {
    // The deck already spans both sides, so it is added after mirroring. Normals are smoothed
    // last, so that shading can run on from wall to deck.
    return sheet(rows).addMirrorX().add(deckOver(rows.back(), columns, crown)).smoothNormals(48);
}

MeshBuilder lowerBody(const Car& car) {
    /// A share of the height, and how far the sides and the ends stand in there.
    struct Level {
        float height, side, end;
    };
    static const std::vector<Level> kFine{{0, 0.06, 0.13},     {0.07, 0.022, 0.04},  {0.2, 0.022, 0.005},
                                          {0.38, 0.012, 0},    {0.53, 0.003, 0.005}, {0.6, 0, 0.035},
                                          {0.76, 0, 0.055},    {0.83, 0.014, 0.07},  {0.93, 0.03, 0.11},
                                          {0.98, 0.055, 0.16}, {1, 0.09, 0.22}};
    static const std::vector<Level> kMedium{{0, 0.06, 0.13},  {0.07, 0.022, 0.04}, {0.5, 0.003, 0},
                                            {0.76, 0, 0.055}, {0.93, 0.03, 0.11},  {1, 0.09, 0.22}};
    static const std::vector<Level> kCoarse{{0, 0.03, 0.05}, {0.55, 0, 0}, {0.9, 0.02, 0.09}, {1, 0.09, 0.22}};
    const CarDimensions& size = car.size;
    const float round = car.style.roundness;
    // A separate boot gives a sloping tail; other rears stand nearly upright, and those without a
    // hatch are also squared off.
    const bool upright = car.style.rear != CarRear::Boot;
    const bool squareTail = upright && car.style.rear != CarRear::Hatch;
    const float corner = 0.1f + 0.18f * round;
    const Grain grain = grainOf(car, false);
    std::vector<Path> rows;
    for (const Level& level : car.isFar() ? kCoarse : car.detail == CarDetail::Traffic ? kMedium : kFine) {
        // The top level stands in by 0.22: the tail leans in 0.154 with a boot but 0.055 when
        // upright, and the nose 0.11 at roundness 0.5.
        const Plan plan{size.rearZ + level.end * (upright ? 0.25f : 0.7f),
                        size.frontZ - level.end * round,
                        size.halfWidth - level.side,
                        squareTail ? 0.11f : corner,
                        corner,
                        squareTail ? 0.02f
                        : upright  ? 0.05f
                                   : 0.12f * round,
                        0.2f * round};
        Path& row = rows.emplace_back();
        for (const Vec2 point : halfOf(plan, grain)) {
            // From 0.3 beyond either axle the underside climbs 14 cm per metre, up to 9 cm: a
            // point 0.8 ahead of the front axle is raised by 7 cm.
            const float overhang = std::max({0.f, point.y - size.frontAxleZ - 0.3f, size.rearAxleZ - 0.3f - point.y});
            const float bottom = size.sill + std::min(overhang * 0.14f, 0.09f);
            row.push_back({point.x, engine::math::lerp(bottom, car.shoulderAt(point.y), level.height), point.y});
        }
    }
    return closedWalls(rows, grain.across, 0.05f);
}

/// The cabin's plan at a share of its height.
Plan cabinPlan(const Car& car, float height) {
    // Exact at foot and top, but lagging between them, so that the walls bulge: halfway up, a
    // bulge of 0.2 has covered 45% of the way.
    const auto mix = [&](float foot, float top, float bulge) {
        return foot + (top - foot) * (height - bulge * height * (1 - height));
    };
    const CarDimensions& size = car.size;
    return {mix(size.cabinRearZ + 0.03f, car.style.roofRearZ, 0.2f),
            mix(size.cabinFrontZ, car.style.roofFrontZ, 0.14f),
            mix(size.halfWidth - kShoulderWidth, car.style.roofHalfWidth + 0.04f, 0.35f),
            kPillarRadius,
            kPillarRadius,
            kRearWindowBow,
            kScreenBow};
}

// The height at which the cabin's walls end. The last row adds 0.045 and the dome its crown, so
// the roof peaks exactly at `size.roof`: 1.36, 1.405 and 1.45 for a roof of 1.45.
float eaves(const Car& car) {
    return car.size.roof - kRoofCrown - 0.045f;
}

MeshBuilder greenhouse(const Car& car) {
    const Grain grain = grainOf(car, true);
    const int steps = car.isFar() ? 1 : car.detail == CarDetail::Traffic ? 2 : 4;
    std::vector<Path> rows;
    // The extra rows above the eaves draw in and round off the roof's edge, more at the front than
    // at the rear.
    const auto addRow = [&](float height, float inset, float lift) {
        Plan plan = cabinPlan(car, height);
        plan.rearZ += inset * 1.4f;
        plan.frontZ -= inset * 2.4f;
        plan.halfWidth -= inset;
        Path& row = rows.emplace_back();
        for (const Vec2 point : halfOf(plan, grain)) {
            // The foot is sunk 15 mm below the shoulder, so that no gap opens between cabin and
            // body.
            row.push_back(
                {point.x, engine::math::lerp(car.shoulderAt(point.y) - 0.015f, eaves(car), height) + lift, point.y});
        }
    };
    for (int step = 0; step <= steps; ++step) addRow(static_cast<float>(step) / steps, 0, 0);
    if (!car.isFar()) addRow(1, 0.025f, 0.028f);
    addRow(1, 0.07f, 0.045f);
    return closedWalls(rows, grain.across, kRoofCrown);
}

// A style may set the height itself; zero or less means 25 mm below the eaves.
float glassTop(const Car& car) {
    return car.style.glassTop > 0 ? car.style.glassTop : eaves(car) - 0.025f;
}

Plan planAtGlassTop(const Car& car) {
    return cabinPlan(car, engine::math::inverseLerp(car.size.waist, eaves(car), glassTop(car)));
}

/// Cuts a window with its surround. From far away the glass is opaque, since there is nothing behind it.
void glaze(Car& car, MeshBuilder& skin, Outline outline, const Finish& surround,
           const std::function<std::vector<CutField>(const Outline&)>& regionOf) {
    if (car.isFar()) return car.body.inlay(skin, regionOf(outline), gloss(0x1c262e));
    if (car.detail == CarDetail::Full) outline = bendOutline(outline, 0.05f, 2);
    // Cuts the opening with a 16 mm margin, then takes the glass out of that piece, and the rest
    // is the surround. Only the surround joins the lining, which leaves the window clear from
    // inside.
    MeshBuilder frame = cutOut(skin, regionOf(offsetOutline(outline, 0.016f)));
    car.body.inlay(frame, regionOf(outline), kGlass);
    car.body.add(frame, surround);
    car.lining.add(frame);
}

void addWindows(Car& car, MeshBuilder& skin) {
    const CarDimensions& size = car.size;
    const Outline opening = daylightOpening(car);
    std::vector<float> pillars = car.style.pillars;
    pillars.push_back(size.doorRearZ);
    for (const float z : car.isFar() ? std::vector<float>{} : pillars) {
        // A 10 cm strip, limited to the window opening. Pillars are cut before the glass, which
        // then fills only the spaces between them.
        std::vector<CutField> region = seenFromSide(rectangle({z - 0.05f, 0}, {z + 0.05f, size.roof}));
        for (CutField& edge : seenFromSide(opening)) region.push_back(std::move(edge));
        const MeshBuilder pillar = cutOut(skin, region);
        car.body.add(pillar, kPianoBlack);
        car.lining.add(pillar);
    }
    glaze(car, skin, opening, car.style.brightwork, seenFromSide);

    const Plan foot = cabinPlan(car, 0), top = planAtGlassTop(car);
    // Half a screen, from past the middle out to the cabin's width at foot and glass top, less a
    // margin for the pillar.
    const auto screen = [&](float bottom, float margin) -> Outline {
        return {{-0.3, bottom},
                {foot.halfWidth - margin, bottom},
                {top.halfWidth - margin, glassTop(car)},
                {-0.3, glassTop(car)}};
    };
    // The middle of the roof separates the two screens, so that neither outline cuts through to
    // the opposite end of the cabin.
    const float middle = (car.style.roofFrontZ + car.style.roofRearZ) / 2;
    glaze(car, skin, screen(car.shoulderAt(size.cabinFrontZ) + 0.05f, 0.085f), kPianoBlack,
          [&](const Outline& outline) { return seenFromFront(outline, middle); });
    if (car.style.rear == CarRear::CargoBox) return;
    glaze(car, skin, screen(car.shoulderAt(size.cabinRearZ) + 0.09f, 0.17f), kPianoBlack,
          [&](const Outline& outline) { return seenFromBehind(outline, middle); });
}

void cutWheelArches(Car& car, MeshBuilder& skin) {
    const int segments = car.isFar() ? 4 : car.detail == CarDetail::Full ? 12 : 8;
    const float radius = car.archRadius(), hub = car.archCentre();
    // The angle at which the circle comes down to 7.5 cm above the sill. With that height at
    // 0.275, the hub at 0.32 and a radius of 0.36, it is -7.2 degrees, so the arc runs on to
    // 187.2. The ratio must stay within -1 to 1.
    const float drop = engine::math::asinDeg((car.size.sill + 0.075f - hub) / radius);
    for (const float z : {car.size.frontAxleZ, car.size.rearAxleZ}) {
        // An axle behind the tail has no bodywork round it to cut.
        if (z < car.size.rearZ) continue;
        Outline arch;
        Path lip;
        for (int i = 0; i <= segments; ++i) {
            const float degrees = drop + (180 - 2 * drop) * i / segments;
            arch.push_back({z + radius * cosDeg(degrees), hub + radius * sinDeg(degrees)});
            lip.push_back(car.onFlank(arch.back().x, arch.back().y));
        }
        // Two points below close the outline, each 10 cm in from the foot of the arc.
        const float below = car.size.wheelRadius - radius;
        arch.insert(arch.end(), {{arch.back().x + 0.1f, below}, {arch.front().x - 0.1f, below}});
        // The piece cut out is dropped on purpose: it is the hole for the wheel.
        cutOut(skin, seenFromSide(arch));
        if (car.isFar()) continue;
        // Painted lips keep the plain section; others grow with the hub's height, to 1.6 times at
        // 0.3.
        const float flare = car.style.arches.slot == VehicleSlot::Paint ? 1 : 1 + hub * 2;
        const Outline section{{-0.008, -0.006}, {-0.008, 0.012}, {0.008, 0.016}, {0.045, -0.004}};
        car.body.addPair(
            sweep(section, lip,
                  {.up = kRight, .upright = true, .size = [&](float) { return flare; }, .creaseDegrees = 60}),
            car.style.arches);
    }
}

} // namespace

// The points run foot rear, foot front, top front, top rear, and `addSideDoor` relies on that
// order. The front edge stands 0.247 behind the cabin's nose, the rear one 0.19 plus the style's
// pillar ahead of its tail.
Outline daylightOpening(const Car& car) {
    const Plan foot = cabinPlan(car, 0.06f), top = planAtGlassTop(car);
    const float ahead = kScreenBow + kPillarRadius * 0.7f,
                behind = kRearWindowBow + kPillarRadius + car.style.rearPillar;
    const float footRear = foot.rearZ + behind, footFront = foot.frontZ - ahead;
    return {{footRear, car.shoulderAt(footRear) + 0.04f},
            {footFront, car.shoulderAt(footFront) + 0.035f},
            {top.frontZ - ahead, glassTop(car)},
            {top.rearZ + behind, glassTop(car)}};
}

void addShell(Car& car) {
    MeshBuilder skin = lowerBody(car);
    MeshBuilder cabin = greenhouse(car);
    // Copied before the first cut, so `car.shell` stays whole while the working meshes lose their
    // openings.
    car.shell = MeshBuilder(skin).add(cabin);
    if (!car.isFar()) {
        // Opens the body's deck beneath the cabin, or it would show through the windows as a lid
        // at shoulder height. Shrinking the footprint by 2 cm leaves a rim under the cabin's
        // walls. Far cars keep the deck, as their glass is opaque.
        Outline footprint = halfOf(cabinPlan(car, 0.02f), {2, 2, 1, 0});
        footprint.insert(footprint.end(), {{-0.3, footprint.back().y}, {-0.3, footprint.front().y}});
        cutOut(skin, seenFromAbove(offsetOutline(footprint, -0.02f), car.size.waist - 0.14f));
    }
    cutWheelArches(car, skin);
    addWindows(car, cabin);
    if (car.style.rear == CarRear::Bed) cutOut(skin, seenFromAbove(bedPlan(car), car.size.waist - 0.1f));
    // Taken after the arches and windows are cut but before the fascias, so the lining is open at
    // the windows and has no holes behind the lamps.
    car.lining.add(skin).add(cabin);
    addFascias(car, skin);
    // The cabin joins only now, which keeps the fascia cuts to the lower body. The livery follows,
    // as its last chance to take pieces before the rest is painted.
    skin.add(cabin);
    if (car.style.addLivery) car.style.addLivery(car, skin);
    car.body.add(skin, kPaint);
}

void addLining(Car& car) {
    const CarDimensions& size = car.size;
    const bool bootOpens = car.style.rear == CarRear::Boot && car.detail == CarDetail::Full;
    // The lining is kept to 0.25 beyond the cabin's rear, and stops 0.25 behind its front. Where a
    // boot lid can open, it runs on past the tail.
    const float rear = (bootOpens ? size.rearZ : size.cabinRearZ) - 0.25f, front = size.cabinFrontZ + 0.25f;
    car.lining.removeFaces([&](Vec3 centre, Vec3) { return centre.z < rear || centre.z > front; });
    // Turned first, so that the 12 mm offset goes inwards and the lining does not coincide with
    // the paint.
    car.lining.flip().inflate(0.012f);
    // Darker from 10 cm above the waist downwards, bright above it round the windows and roof.
    car.lining.tint(
        [&](const Vertex& vertex) { return Color::grey(vertex.position.y > size.waist + 0.1f ? 1 : 0.4f); });
    car.body.add(car.lining, matt(0x96948e));
}

} // namespace content
