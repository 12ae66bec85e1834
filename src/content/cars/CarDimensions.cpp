/*
 * Holds the measurements of the player's cars, the traffic and the police car in constant tables,
 * and derives from them the wheel centres and the boxes that stand for each car's solid parts. The
 * tables give heights above the ground; the functions work in those heights and pass each corner
 * through toCar last, which takes off `originHeight`. Measurements that a car lacks stay at zero,
 * and the boxes that depend on them come back empty. carDimensions finds a car by its id across
 * the three tables.
 */
#include "content/cars/CarDimensions.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace content {

using engine::Bounds;
using engine::Vec3;

namespace {

// clang-format off
const CarDimensions kCars[] = {
    {.id = "vizoduvo", .massKg = 980, .originHeight = 0.62, .rearZ = -1.85, .frontZ = 1.95, .halfWidth = 0.83,
     .sill = 0.19, .waist = 0.92, .roof = 1.47, .cabinRearZ = -1.8, .cabinFrontZ = 1.08,
     .frontAxleZ = 1.22, .rearAxleZ = -1.25, .wheelRadius = 0.295, .wheelWidth = 0.19, .bump = 0.09,
     .doorFrontZ = 0.78, .doorRearZ = -0.66, .seat = {-0.36, 0.47, -0.2}},
    {.id = "sabre", .massKg = 1480, .originHeight = 0.6, .rearZ = -2.35, .frontZ = 2.4, .halfWidth = 0.94,
     .sill = 0.17, .waist = 0.91, .roof = 1.38, .cabinRearZ = -1.9, .cabinFrontZ = 0.92,
     .frontAxleZ = 1.48, .rearAxleZ = -1.38, .wheelRadius = 0.345, .wheelWidth = 0.26, .bump = 0.08,
     .doorFrontZ = 0.62, .doorRearZ = -0.86, .seat = {-0.4, 0.39, -0.45}},
    {.id = "windsor", .massKg = 2150, .originHeight = 0.7, .rearZ = -2.6, .frontZ = 2.6, .halfWidth = 0.96,
     .sill = 0.2, .waist = 1.02, .roof = 1.55, .cabinRearZ = -1.85, .cabinFrontZ = 1.08,
     .frontAxleZ = 1.72, .rearAxleZ = -1.5, .wheelRadius = 0.37, .wheelWidth = 0.24, .bump = 0.1,
     .doorFrontZ = 0.78, .doorRearZ = -0.32, .seat = {-0.41, 0.53, -0.12}},
    {.id = "SW4NQ", .massKg = 2090, .originHeight = 0.9, .rearZ = -2.65, .frontZ = 2.6, .halfWidth = 0.93,
     .sill = 0.42, .waist = 1.22, .roof = 1.86, .cabinRearZ = -1, .cabinFrontZ = 1.4,
     .frontAxleZ = 1.7, .rearAxleZ = -1.5, .wheelRadius = 0.41, .wheelWidth = 0.27, .bump = 0.14,
     .doorFrontZ = 1.1, .doorRearZ = 0.05, .seat = {-0.4, 0.83, 0.25}},
    {.id = "journey", .massKg = 1850, .originHeight = 0.7, .rearZ = -2.9, .frontZ = 2.1, .halfWidth = 0.95,
     .sill = 0.24, .waist = 1.06, .roof = 1.82, .cabinRearZ = -2.86, .cabinFrontZ = 1.35,
     .frontAxleZ = 1.26, .rearAxleZ = -1.9, .wheelRadius = 0.36, .wheelWidth = 0.23, .bump = 0.1,
     .doorFrontZ = 0.8, .doorRearZ = -0.33, .seat = {-0.41, 0.72, -0.08}},
    {.id = "monsterb", .massKg = 3100, .originHeight = 1.2, .rearZ = -2.85, .frontZ = 2.85, .halfWidth = 1.03,
     .sill = 0.7, .waist = 1.56, .roof = 2.2, .cabinRearZ = -0.32, .cabinFrontZ = 1.58,
     .frontAxleZ = 1.98, .rearAxleZ = -1.65, .wheelRadius = 0.52, .wheelWidth = 0.4, .bump = 0.19,
     .doorFrontZ = 1.3, .doorRearZ = -0.14, .seat = {-0.45, 1.16, 0.3}, .frameBottom = 0.46},
    {.id = "burrito", .massKg = 2200, .originHeight = 0.72, .rearZ = -2.35, .frontZ = 2.55, .halfWidth = 1,
     .sill = 0.28, .waist = 1.22, .roof = 2.52, .cabinRearZ = -2.33, .cabinFrontZ = 1.85,
     .frontAxleZ = 1.76, .rearAxleZ = -1.3, .wheelRadius = 0.36, .wheelWidth = 0.22, .bump = 0.11,
     .doorFrontZ = 1.3, .doorRearZ = 0.28, .seat = {-0.45, 0.92, 0.55}},
    {.id = "yankee", .massKg = 6500, .originHeight = 1.4, .rearZ = 0, .frontZ = 2.7, .halfWidth = 1.12,
     .sill = 0.62, .waist = 1.7, .roof = 2.5, .cabinRearZ = 0.02, .cabinFrontZ = 1.72,
     .frontAxleZ = 1.88, .rearAxleZ = -3.9, .wheelRadius = 0.5, .wheelWidth = 0.3, .bump = 0.13,
     .doorFrontZ = 1.28, .doorRearZ = 0.22, .seat = {-0.5, 1.4, 0.55},
     .cargo = Bounds::fromMinMax({-1.43, 1.17, -6}, {1.43, 3.45, -0.12}), .frameBottom = 0.45},
};

// These cars have their origin on the ground, so toCar leaves their points as they are. None has a
// cargo box or a `frameBottom`, so their guard, frame and truck gear boxes are empty.
const CarDimensions kTraffic[] = {
    {.id = "Hatch", .massKg = 1000, .originHeight = 0, .rearZ = -1.85, .frontZ = 1.9, .halfWidth = 0.82,
     .sill = 0.19, .waist = 0.93, .roof = 1.49, .cabinRearZ = -1.8, .cabinFrontZ = 1.12,
     .frontAxleZ = 1.18, .rearAxleZ = -1.22, .wheelRadius = 0.29, .wheelWidth = 0.18, .bump = 0.1,
     .doorFrontZ = 0.8, .doorRearZ = -0.26, .seat = {-0.35, 0.5, -0.1}},
    {.id = "Sedan", .massKg = 1250, .originHeight = 0, .rearZ = -2.25, .frontZ = 2.2, .halfWidth = 0.87,
     .sill = 0.19, .waist = 0.94, .roof = 1.47, .cabinRearZ = -1.62, .cabinFrontZ = 1.12,
     .frontAxleZ = 1.36, .rearAxleZ = -1.3, .wheelRadius = 0.31, .wheelWidth = 0.2, .bump = 0.1,
     .doorFrontZ = 0.82, .doorRearZ = -0.24, .seat = {-0.37, 0.48, -0.1}},
    {.id = "Taxi", .massKg = 1250, .originHeight = 0, .rearZ = -2.2, .frontZ = 2.15, .halfWidth = 0.85,
     .sill = 0.2, .waist = 0.93, .roof = 1.5, .cabinRearZ = -1.45, .cabinFrontZ = 1.05,
     .frontAxleZ = 1.32, .rearAxleZ = -1.28, .wheelRadius = 0.3, .wheelWidth = 0.19, .bump = 0.1,
     .doorFrontZ = 0.78, .doorRearZ = -0.24, .seat = {-0.36, 0.5, -0.1}},
    {.id = "Suv", .massKg = 1550, .originHeight = 0, .rearZ = -2.15, .frontZ = 2.2, .halfWidth = 0.9,
     .sill = 0.3, .waist = 1.1, .roof = 1.7, .cabinRearZ = -2.08, .cabinFrontZ = 1.15,
     .frontAxleZ = 1.35, .rearAxleZ = -1.32, .wheelRadius = 0.36, .wheelWidth = 0.23, .bump = 0.1,
     .doorFrontZ = 0.85, .doorRearZ = -0.22, .seat = {-0.39, 0.7, -0.08}},
    {.id = "Picape", .massKg = 1150, .originHeight = 0, .rearZ = -2.25, .frontZ = 2.15, .halfWidth = 0.85,
     .sill = 0.25, .waist = 1, .roof = 1.57, .cabinRearZ = -0.6, .cabinFrontZ = 1.25,
     .frontAxleZ = 1.38, .rearAxleZ = -1.35, .wheelRadius = 0.31, .wheelWidth = 0.2, .bump = 0.1,
     .doorFrontZ = 0.95, .doorRearZ = -0.22, .seat = {-0.36, 0.57, 0}},
    {.id = "Furgao", .massKg = 1700, .originHeight = 0, .rearZ = -2.2, .frontZ = 2.15, .halfWidth = 0.88,
     .sill = 0.26, .waist = 1.12, .roof = 1.98, .cabinRearZ = -2.18, .cabinFrontZ = 1.75,
     .frontAxleZ = 1.38, .rearAxleZ = -1.25, .wheelRadius = 0.32, .wheelWidth = 0.2, .bump = 0.1,
     .doorFrontZ = 0.97, .doorRearZ = 0.1, .seat = {-0.38, 0.86, 0.5}},
    {.id = "Microonibus", .massKg = 3600, .originHeight = 0, .rearZ = -3.1, .frontZ = 3, .halfWidth = 1.02,
     .sill = 0.34, .waist = 1.35, .roof = 2.6, .cabinRearZ = -3.08, .cabinFrontZ = 2.8,
     .frontAxleZ = 1.95, .rearAxleZ = -1.7, .wheelRadius = 0.4, .wheelWidth = 0.25, .bump = 0.1,
     .doorFrontZ = 1.45, .doorRearZ = 0.65, .seat = {-0.5, 1.2, 1.6}},
};

/// The police patrol car, in traffic and in a chase.
const CarDimensions kPolice[] = {
    {.id = "Vezudore", .massKg = 1350, .originHeight = 0, .rearZ = -2.3, .frontZ = 2.25, .halfWidth = 0.88,
     .sill = 0.2, .waist = 0.95, .roof = 1.48, .cabinRearZ = -1.62, .cabinFrontZ = 1.12,
     .frontAxleZ = 1.38, .rearAxleZ = -1.32, .wheelRadius = 0.32, .wheelWidth = 0.21, .bump = 0.1,
     .doorFrontZ = 0.84, .doorRearZ = -0.24, .seat = {-0.37, 0.48, -0.1}},
};
// clang-format on

} // namespace

// Even numbers are on the left and the first two are in front. The hub is one radius up, so the
// tyre just touches the ground. Wheel 0 of the vizoduvo has a half track of 0.83 + 0.015 - 0.095 =
// 0.75 and lies at (-0.75, 0.295 - 0.62 = -0.325, 1.22).
Vec3 CarDimensions::wheelCentre(int wheel) const {
    return toCar({wheel % 2 == 0 ? -halfTrack() : halfTrack(), wheelRadius, wheel < 2 ? frontAxleZ : rearAxleZ});
}

Bounds CarDimensions::rearGuardBox() const {
    // As Underbody.cpp draws it: eight stripes of 0.29 m, 0.11 m high round 0.5 m, 0.08 m deep, 6 cm inside the box.
    constexpr float kHalfWidth = 1.16f, kBottom = 0.445f, kInside = 0.02f, kDepth = 0.08f;
    // A car without a box keeps the default `cargo`, and its zero size is the mark for that.
    // Callers get an empty box in turn and must not make a collider of it.
    if (cargo.size() == Vec3::zero()) return {};
    const Vec3 low = cargo.min();
    return Bounds::fromMinMax(toCar({-kHalfWidth, kBottom, low.z + kInside}),
                              toCar({kHalfWidth, low.y, low.z + kInside + kDepth}));
}

// The monsterb's rails reach from 0.46 up to its sill at 0.7, which is -0.74 to -0.5 from its
// origin, and from -2.79 to 2.79 along it. On the yankee `rearZ` is 0, so this box covers the
// frame under the cab alone, and truckGearBoxes takes over behind it.
Bounds CarDimensions::frameBox() const {
    if (frameBottom <= 0) return {};
    return Bounds::fromMinMax(toCar({-kFrameHalfWidth, frameBottom, rearZ + kFrameEndInset}),
                              toCar({kFrameHalfWidth, sill, frontZ - kFrameEndInset}));
}

std::array<Bounds, 8> CarDimensions::truckGearBoxes() const {
    using namespace truckGear;
    if (cargo.size() == Vec3::zero()) return {};
    // For the yankee the rear tyres reach from -3.4 back to -4.4. The side guards end 0.1 ahead of
    // that at -3.3, and the spare starts 0.2 behind it at -4.6, so moving the rear axle moves
    // both.
    const float tyreFront = rearAxleZ + wheelRadius, tyreRear = rearAxleZ - wheelRadius;
    const float guardTop = kGuardBottom + kGuardRailGap + kRailHeight, tyreBottom = wheelRadius + kTyreFromHub;
    const float spareFront = tyreRear - kSpareBehindTyre;
    // Takes a box on the right, with heights from the ground, and returns it with its twin on the
    // left. Negating x swaps the ends, so the twin's low corner takes `-high.x`: 1.27 to 1.3
    // becomes -1.3 to -1.27, and low stays below high.
    const auto mirrored = [&](Vec3 low, Vec3 high) {
        return std::pair{Bounds::fromMinMax(toCar(low), toCar(high)),
                         Bounds::fromMinMax(toCar({-high.x, low.y, low.z}), toCar({-low.x, high.y, high.z}))};
    };
    const auto [guard, otherGuard] =
        mirrored({kGuardX - kGuardWidth, kGuardBottom, tyreFront + kGuardToTyre}, {kGuardX, guardTop, kGuardRearZ});
    const auto [tank, otherTank] = mirrored(kTank - kTankSize / 2, kTank + kTankSize / 2);
    // A tyre's box starts 0.1 below its hub and not at the ground, which keeps it clear of the
    // road: on the yankee it spans heights of 0.4 to 1.0.
    const auto [tyre, otherTyre] = mirrored({halfTrack() - wheelWidth / 2, tyreBottom, tyreRear},
                                            {halfTrack() + wheelWidth / 2, 2 * wheelRadius, tyreFront});
    // The spare lies flat in its cradle, hung from the frame under the box.
    const Bounds spare = Bounds::fromMinMax(toCar({-kSpareRadius, kGuardBottom, spareFront - 2 * kSpareRadius}),
                                            toCar({kSpareRadius, cargo.min().y - kFrameDepth, spareFront}));
    // One inset serves both the bar's ends and its front: on the yankee it reaches 1.12 - 0.06 =
    // 1.06 to either side and lies between 2.5 and 2.64.
    const float bar = halfWidth - kFrontBarInset;
    const Bounds frontBar = Bounds::fromMinMax(toCar({-bar, kGuardBottom, frontZ - kFrontBarInset - kFrontBarDepth}),
                                               toCar({bar, sill, frontZ - kFrontBarInset}));
    // The count must match the array's size in the header: one box too many doesn't compile, but
    // one too few would silently leave an empty box at the end.
    return {frontBar, guard, otherGuard, tank, otherTank, tyre, otherTyre, spare};
}

// Its top is the waist, where cabinBox begins, so the two meet without a gap.
Bounds CarDimensions::lowerBox() const {
    return Bounds::fromMinMax(toCar({-halfWidth, sill, rearZ}), toCar({halfWidth, waist, frontZ}));
}

// An upright box can't follow sloping glass, so it is drawn in by 0.15 at the sides and the rear
// and by 0.35 at the windscreen, whose foot lies well ahead of its top. The vizoduvo's cabin
// becomes 0.68 to either side and -1.65 to 0.73 along.
Bounds CarDimensions::cabinBox() const {
    constexpr float kTumbleHome = 0.15f, kScreenSlope = 0.35f;
    const float half = halfWidth - kTumbleHome;
    return Bounds::fromMinMax(toCar({-half, waist, cabinRearZ + kTumbleHome}),
                              toCar({half, roof, cabinFrontZ - kScreenSlope}));
}

// The span points into a constant table that lasts as long as the program, so callers may keep it
// and references to its cars.
std::span<const CarDimensions> allCars() {
    return kCars;
}

std::span<const CarDimensions> allTrafficCars() {
    return kTraffic;
}

const CarDimensions& policeCar() {
    return kPolice[0];
}

// Searches the player's cars, then the traffic, then the police, and the first match wins, so an
// id must be unique across the three tables. The match is exact, capitals included: "Hatch" is
// found, "hatch" throws.
const CarDimensions& carDimensions(std::string_view id) {
    for (const auto list : {allCars(), allTrafficCars(), std::span<const CarDimensions>(kPolice)}) {
        // `list` is a copy of a span and ends with the loop, but the reference returned is to the
        // car in its table, so it stays valid.
        if (const auto found = std::ranges::find(list, id, &CarDimensions::id); found != list.end()) return *found;
    }
    throw std::out_of_range("No car has the id " + std::string(id));
}

} // namespace content
