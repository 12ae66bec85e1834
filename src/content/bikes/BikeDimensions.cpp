/*
 * Keeps the table of measured bikes and derives from an entry the points that follow from others:
 * the fork, the steering axis, the key, the brake lever, the pedal pivot and the stand's hinge.
 * The fork line is the base of the front end: the steering axis is that line moved back and to the
 * middle, and the key is placed from the axis. The derived points are computed anew at each call,
 * so a changed measurement carries through by itself. Lookups hand out views of the one constant
 * table, not copies.
 */
#include "content/bikes/BikeDimensions.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace content {

using engine::Quat;
using engine::Vec3;

namespace {

/// How far the fork legs stand ahead of the steering axis, measured level.
constexpr float kForkOffset = 0.042f;

// clang-format off
const BikeDimensions kBikes[] = {
    {.id = "Vevir", .massKg = 128,
     .front = {0.70, 0.305, 0.085, 0.232}, .rear = {-0.615, 0.31, 0.105, 0.232},
     .rakeDegrees = 26, .steeringLockDegrees = 36, .topYokeHeight = 0.94, .forkHalfSpacing = 0.088,
     .seat = {0, 0.80, -0.25}, .pillionSeat = {0, 0.865, -0.60},
     .grip = {0.305, 1.055, 0.215}, .gripAxis = {0.96, -0.04, -0.28},
     .peg = {0.225, 0.32, -0.10}, .pillionPeg = {0.215, 0.39, -0.43},
     .swingArmPivot = {0, 0.385, -0.17}, .shockTop = {0.125, 0.69, -0.47}, .shockBottom = {0.125, 0.36, -0.575},
     .cluster = {{-0.0133, 1.0335, 0.4413}, {0, 0.669, -0.743}, {0.1338, 0.055}, true, {0.04, 0.002}},
     .headlamp = {0, 0.86, 0.615}, .frontSignal = {0.185, 0.93, 0.47},
     .tailLamp = {0, 0.825, -0.925}, .fenderTip = {0, 0.57, -1.03}},
    {.id = "XRE", .massKg = 153,
     .front = {0.86, 0.35, 0.09, 0.27}, .rear = {-0.58, 0.33, 0.125, 0.232},
     .rakeDegrees = 26, .steeringLockDegrees = 34, .topYokeHeight = 1.12, .forkHalfSpacing = 0.095,
     .seat = {0, 0.89, -0.17}, .pillionSeat = {0, 0.97, -0.52},
     .grip = {0.35, 1.23, 0.30}, .gripAxis = {0.97, 0.0, -0.24},
     .peg = {0.22, 0.38, -0.04}, .pillionPeg = {0.215, 0.49, -0.36},
     .swingArmPivot = {0, 0.46, -0.04}, .shockTop = {0, 0.78, -0.08}, .shockBottom = {0, 0.45, -0.17},
     .cluster = {{0.0031, 1.3016, 0.5437}, {0, 0.57, -0.8216}, {0.1294, 0.0518}, false, {0.058, 0}},
     .headlamp = {0, 1.09, 0.81}, .frontSignal = {0.215, 1.13, 0.64},
     .tailLamp = {0, 0.935, -0.90}, .fenderTip = {0, 0.64, -1.03}},
    {.id = "ZJ6", .massKg = 205,
     .front = {0.76, 0.30, 0.12, 0.218}, .rear = {-0.68, 0.315, 0.165, 0.218},
     .rakeDegrees = 26, .steeringLockDegrees = 34, .topYokeHeight = 0.97, .forkHalfSpacing = 0.10,
     .seat = {0, 0.80, -0.23}, .pillionSeat = {0, 0.905, -0.58},
     .grip = {0.315, 1.06, 0.255}, .gripAxis = {0.955, -0.06, -0.29},
     .peg = {0.235, 0.36, -0.22}, .pillionPeg = {0.22, 0.48, -0.50},
     .swingArmPivot = {0, 0.41, -0.15}, .shockTop = {0, 0.68, -0.14}, .shockBottom = {0, 0.42, -0.29},
     .cluster = {{0.0024, 1.0899, 0.4923}, {0, 0.5038, -0.8638}, {0.2097, 0.088}, true},
     .headlamp = {0, 0.87, 0.69}, .frontSignal = {0.20, 0.93, 0.51},
     .tailLamp = {0, 0.905, -0.90}, .fenderTip = {0, 0.61, -1.09}},
    {.id = "MT07", .massKg = 184,
     .front = {0.72, 0.30, 0.12, 0.218}, .rear = {-0.68, 0.315, 0.18, 0.218},
     .rakeDegrees = 24.5, .steeringLockDegrees = 34, .topYokeHeight = 0.96, .forkHalfSpacing = 0.10,
     .seat = {0, 0.815, -0.21}, .pillionSeat = {0, 0.935, -0.56},
     .grip = {0.33, 1.055, 0.26}, .gripAxis = {0.97, -0.03, -0.24},
     .peg = {0.225, 0.37, -0.22}, .pillionPeg = {0.21, 0.51, -0.49},
     .swingArmPivot = {0, 0.42, -0.15}, .shockTop = {0, 0.66, -0.10}, .shockBottom = {0, 0.45, -0.29},
     .cluster = {{0, 1.065, 0.45}, {0, 0.6428, -0.766}, {0.15, 0.06}, true, {0.018, 0.004}},
     .headlamp = {0, 0.85, 0.62}, .frontSignal = {0.18, 0.90, 0.47},
     .tailLamp = {0, 0.935, -0.82}, .fenderTip = {0, 0.62, -1.08}},
    {.id = "Tiger", .massKg = 219,
     .front = {0.84, 0.335, 0.105, 0.245}, .rear = {-0.69, 0.32, 0.155, 0.218},
     .rakeDegrees = 24.5, .steeringLockDegrees = 32, .topYokeHeight = 1.02, .forkHalfSpacing = 0.10,
     .seat = {0, 0.845, -0.19}, .pillionSeat = {0, 0.935, -0.56},
     .grip = {0.375, 1.16, 0.30}, .gripAxis = {0.97, 0.0, -0.24},
     .peg = {0.24, 0.36, -0.10}, .pillionPeg = {0.23, 0.46, -0.44},
     .swingArmPivot = {0, 0.43, -0.11}, .shockTop = {0, 0.73, -0.14}, .shockBottom = {0, 0.43, -0.26},
     .cluster = {{0.0011, 1.1853, 0.5728}, {0, 0.5077, -0.8615}, {0.145, 0.1032}, false},
     .headlamp = {0.08, 1.025, 0.83}, .frontSignal = {0.25, 1.00, 0.66},
     .tailLamp = {0, 0.885, -0.95}, .fenderTip = {0, 0.62, -1.11}},
    {.id = "R1250", .massKg = 249,
     .front = {0.80, 0.335, 0.12, 0.245}, .rear = {-0.71, 0.322, 0.17, 0.218},
     .rakeDegrees = 25.5, .steeringLockDegrees = 34, .topYokeHeight = 1.05, .forkHalfSpacing = 0.10,
     .seat = {0, 0.86, -0.25}, .pillionSeat = {0, 0.945, -0.61},
     .grip = {0.39, 1.185, 0.235}, .gripAxis = {0.97, 0.0, -0.24},
     .peg = {0.25, 0.36, -0.16}, .pillionPeg = {0.235, 0.46, -0.47},
     .swingArmPivot = {0, 0.43, -0.15}, .shockTop = {0, 0.74, -0.19}, .shockBottom = {0, 0.43, -0.29},
     .cluster = {{-0.0006, 1.243102, 0.497863}, {0, 0.491, -0.8711}, {0.1574, 0.0774}, false, {0.024, 0}},
     .headlamp = {0, 1.05, 0.775}, .frontSignal = {0.25, 1.06, 0.60},
     .tailLamp = {0, 0.875, -1.00}, .fenderTip = {0, 0.62, -1.14}},
    {.id = "AfricaTwin", .massKg = 226,
     .front = {0.83, 0.355, 0.09, 0.27}, .rear = {-0.745, 0.34, 0.15, 0.232},
     .rakeDegrees = 27, .steeringLockDegrees = 32, .topYokeHeight = 1.12, .forkHalfSpacing = 0.10,
     .seat = {0, 0.895, -0.26}, .pillionSeat = {0, 0.975, -0.62},
     .grip = {0.39, 1.245, 0.22}, .gripAxis = {0.97, 0.0, -0.24},
     .peg = {0.235, 0.39, -0.16}, .pillionPeg = {0.225, 0.50, -0.48},
     .swingArmPivot = {0, 0.47, -0.16}, .shockTop = {0, 0.78, -0.19}, .shockBottom = {0, 0.46, -0.30},
     .cluster = {{0, 1.3924, 0.481}, {0, 0.4233, -0.906}, {0.164, 0.0794}, false},
     .headlamp = {0.075, 1.09, 0.775}, .frontSignal = {0.26, 1.09, 0.60},
     .tailLamp = {0, 0.935, -1.02}, .fenderTip = {0, 0.66, -1.19}},
    {.id = "s1000rr", .massKg = 197,
     .front = {0.80, 0.30, 0.12, 0.218}, .rear = {-0.64, 0.322, 0.195, 0.218},
     .rakeDegrees = 23.5, .steeringLockDegrees = 24, .topYokeHeight = 0.95, .forkHalfSpacing = 0.103,
     .seat = {0, 0.845, -0.15}, .pillionSeat = {0, 0.99, -0.50},
     .grip = {0.275, 0.925, 0.435}, .gripAxis = {0.91, -0.15, -0.385},
     .peg = {0.205, 0.43, -0.27}, .pillionPeg = {0.19, 0.60, -0.47},
     .swingArmPivot = {0, 0.45, -0.07}, .shockTop = {0, 0.73, -0.15}, .shockBottom = {0, 0.45, -0.21},
     .cluster = {{-0.0002, 1.0788, 0.5948}, {0, 0.6812, -0.7321}, {0.1571, 0.0821}, false, {0.032, 0}},
     .headlamp = {0.11, 0.875, 0.925}, .frontSignal = {0.33, 1.075, 0.735},
     .tailLamp = {0, 0.985, -0.80}, .fenderTip = {0, 0.64, -1.04}},
};
// clang-format on

} // namespace

// The angle is negated so that the turned y leans backwards as it rises, matching forkAt, where z
// falls with height. For 26 degrees, y becomes about (0, 0.899, -0.438).
Quat BikeDimensions::rake() const {
    return Quat::euler(-rakeDegrees, 0.f, 0.f);
}

// A straight line through the front axle: at a height of front.radius the second term is zero and
// z is front.z. Higher points lie further back. Vevir's top yoke at 0.94 is 0.635 above the axle,
// and 0.635 times tan 26 is 0.310, which gives z = 0.390. Heights below the axle come out ahead of
// it.
Vec3 BikeDimensions::forkAt(float height) const {
    return {forkHalfSpacing, height,
            front.z - (height - front.radius) * std::tan(rakeDegrees * engine::math::kDegToRad)};
}

// The same level shift at every height keeps the axis parallel to the legs, while x drops to zero
// because it lies in the bike's middle plane. For Vevir at 0.94, z is 0.390 - 0.042 = 0.348.
Vec3 BikeDimensions::steeringAxisAt(float height) const {
    return {0.f, height, forkAt(height).z - kForkOffset};
}

Vec3 BikeDimensions::key() const {
    return steeringAxisAt(topYokeHeight) + rake() * Vec3{0.f, 0.04f, 0.062f};
}

BikeLever BikeDimensions::lever() const {
    // The table's axes are only about unit length, so this is normalised to make the distances
    // below true metres.
    const Vec3 outwards = gripAxis.normalized();
    // For a grip pointing along x this product is (0, -0.25, 1) before scaling: forwards, dropping
    // one part in four. Swapping the operands would put the lever behind the grip.
    const Vec3 ahead = cross(outwards, Vec3{0.f, 1.f, 0.25f}).normalized();
    // The pivot sits 11.5 cm inboard of the grip's centre, past the grip's inner end at 6.25 cm,
    // and the tip stops 6 cm outboard, just short of the outer end. The blade drifts from 6.6 to
    // 7.8 cm ahead along its length. The axis points mostly upwards and needs no scaling, being
    // the product of two unit vectors at right angles.
    return {.pivot = grip - outwards * 0.115f + ahead * 0.042f,
            .axis = cross(ahead, outwards),
            .bladeStart = grip - outwards * 0.05f + ahead * 0.066f,
            .tip = grip + outwards * 0.06f + ahead * 0.078f,
            .bladeRadius = 0.006f};
}

// Lies 5 cm nearer the middle of the bike than the footrest's measured point and 2.5 cm below it,
// level with it along z. Vevir's is (0.175, 0.295, -0.10).
Vec3 BikeDimensions::pedalPivot() const {
    return peg + Vec3{-0.05f, -0.025f, 0.f};
}

// Already on the left, hence the negative x, so it must not be mirrored like the paired points.
// Its x is the same for each bike; only height and z follow the footrest, giving (-0.15, 0.23,
// -0.12) for Vevir.
Vec3 BikeDimensions::standHinge() const {
    return {-0.15f, peg.y - 0.09f, peg.z - 0.02f};
}

// The span refers to the constant table itself, so it can be kept without owning anything.
std::span<const BikeDimensions> allBikes() {
    return kBikes;
}

// Compares ids exactly, capitals included: "s1000rr" is found and "S1000RR" throws. The search
// runs from the top, so with a repeated id the earlier entry would win.
const BikeDimensions& bikeDimensions(std::string_view id) {
    const auto* found = std::ranges::find(kBikes, id, &BikeDimensions::id);
    // Must come before the dereference, as a failed search points one past the last entry. The id
    // is copied into a string so that it can be joined to the message.
    if (found == std::end(kBikes)) throw std::out_of_range("No bike has the id " + std::string(id));
    return *found;
}

} // namespace content
