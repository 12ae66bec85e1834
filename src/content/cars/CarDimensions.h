#pragma once

#include "engine/math/Shapes.h"

#include <array>
#include <span>
#include <string_view>

namespace content {

/// The nodes of a car model, whose root is named id + "_modelo" and sits at the car's origin. All are children of that
/// root and unrotated, unless said otherwise. Traffic models have only the body, the wheels, the lamp markers and the
/// people in them.
namespace carNode {
constexpr const char* kBody = "chassis";
constexpr const char* kCabin = "interior";
/// A child of the body holding whoever sits in the car, apart so that a car left parked can be drawn empty.
constexpr const char* kOccupants = "Ocupantes";
/// Front left, front right, rear left, rear right; each with its origin at the hub.
constexpr const char* kWheels[] = {"wheel_lf_dummy", "wheel_rf_dummy", "wheel_lb_dummy", "wheel_rb_dummy"};
/// Doors and lids have their origin on the hinge. The front doors have a child "Macaneta" at the handle.
constexpr const char* kLeftDoor = "door_lf_dummy";
constexpr const char* kRightDoor = "door_rf_dummy";
/// The second pair of side doors, or the cargo doors of a van or truck; absent on a two-door car.
constexpr const char* kLeftRearDoor = "door_lr_dummy";
constexpr const char* kRightRearDoor = "door_rr_dummy";
constexpr const char* kBoot = "boot_dummy"; ///< Lid, hatch or tailgate; absent where there are cargo doors.
constexpr const char* kBonnet = "bonnet_dummy";
constexpr const char* kFrontBumper = "bump_front_dummy";
constexpr const char* kRearBumper = "bump_rear_dummy"; ///< Absent on the truck.
/// Tilted: it turns about its z. Its children "Alvo Mao Esquerda" and "Alvo Mao Direita" are wrist targets.
constexpr const char* kSteeringWheel = "f_steer";
constexpr const char* kLeftFoot = "Alvo Pe Esquerdo"; ///< Ankle targets.
constexpr const char* kRightFoot = "Alvo Pe Direito";
constexpr const char* kLeftKnee = "Dica Joelho Esquerdo";
constexpr const char* kRightKnee = "Dica Joelho Direito";
constexpr const char* kDials = "Mostradores"; ///< The middle of the instruments' face.
/// Children of the dials, each turning about the face's own forward axis.
constexpr const char* kRevNeedle = "Ponteiro do Giro";
constexpr const char* kSpeedNeedle = "Ponteiro da Velocidade";
constexpr const char* kExhaust = "exhaust"; ///< Its z points the way the gas leaves.
constexpr const char* kHitch = "Engate";    ///< The tow ball; pickups only.
/// On the engine's front, under the bonnet: where a hurt engine smokes and burns. Only on the full model.
constexpr const char* kEngineSmoke = "Fumaca do Motor";
} // namespace carNode

/// The measurements of one car, in metres. Heights are above the ground, while the car's own origin is `originHeight`
/// up: the functions give points in the car's space.
struct CarDimensions {
    std::string_view id;
    float massKg;
    float originHeight;
    float rearZ;
    float frontZ;
    float halfWidth;
    float sill;  ///< The body's underside.
    float waist; ///< The bottom of the side windows, at the driver.
    float roof;
    float cabinRearZ; ///< The foot of the rear window and of the windscreen.
    float cabinFrontZ;
    float frontAxleZ;
    float rearAxleZ;
    float wheelRadius;
    float wheelWidth;
    /// How far a wheel rises from where it rests to full compression. The suspension's travel is made from it, and the
    /// arches and wells clear a tyre that far up.
    float bump;
    float doorFrontZ; ///< The hinge of the front doors.
    float doorRearZ;
    engine::Vec3 seat;         ///< The driver's hips.
    engine::Bounds cargo = {}; ///< A truck's box, which stands behind `rearZ`.
    /// The underside of the ladder frame that a lifted body shows beneath it, or 0 where the body hides its frame.
    float frameBottom = 0;

    engine::Vec3 toCar(engine::Vec3 point) const { return point - engine::Vec3{0, originHeight, 0}; }
    float halfTrack() const { return halfWidth + 0.015f - wheelWidth / 2; }
    /// In the order of `carNode::kWheels`.
    engine::Vec3 wheelCentre(int wheel) const;
    engine::Vec3 driverHips() const { return toCar(seat); }
    /// Boxes for colliders: the body up to the waist, the cabin above it, and the cargo box (empty when there is none).
    engine::Bounds lowerBox() const;
    engine::Bounds cabinBox() const;
    engine::Bounds cargoBox() const { return {toCar(cargo.center), cargo.size()}; }
    /// The striped guard under the back of a truck's box, from the bar up to the box's floor (empty without a box):
    /// a car behind sees it at its bumper's height, where the box stands too high to be seen.
    engine::Bounds rearGuardBox() const;
    /// The frame's rails under a lifted body, from their underside up to the sill (empty without `frameBottom`): a car
    /// behind, ahead or beside sees them at its bumper's height, under the body. They carry no bars across the ends,
    /// which would catch on what the body's ends glance off.
    engine::Bounds frameBox() const;
    /// What hangs under a truck's cab and box: the underrun bar under its front bumper, and on either side from behind
    /// its cab to its tail the side guards ahead of the rear wheels, the tanks, the rear tyres above their hubs and the
    /// spare wheel behind them (all empty without a box).
    std::array<engine::Bounds, 8> truckGearBoxes() const;
    /// The half width of the frame's rails, inside the wheels' swing at full lock.
    static constexpr float kFrameHalfWidth = 0.33f;
    static constexpr float kFrameEndInset = 0.06f; ///< How far the frame ends inside the body's ends.
};

/// Where a truck's gear hangs under its box: the modelling draws it there and the rig makes it solid.
namespace truckGear {
constexpr float kGuardX = 1.3f, kGuardWidth = 0.03f, kGuardBottom = 0.45f, kGuardRailGap = 0.25f, kRailHeight = 0.08f;
constexpr float kFrontBarInset = 0.06f, kFrontBarDepth = 0.14f; ///< Under the bumper, short of its ends.
constexpr float kGuardRearZ = -1.75f;                           ///< Behind the tanks.
constexpr float kGuardToTyre = 0.1f;                            ///< The guard's front edge short of the rear tyre.
constexpr engine::Vec3 kTank{0.78f, 0.7f, -1}, kTankSize{0.5f, 0.48f, 1.2f};
constexpr float kTyreFromHub = -0.1f;                      ///< Where a tyre's solid part starts, from its hub.
constexpr float kSpareRadius = 0.45f, kSpareWidth = 0.26f; ///< It lies flat, as low as the guards.
constexpr float kFrameDepth = 0.3f;                        ///< The rails under the box, which the cradle hangs from.
constexpr float kSpareBehindTyre = 0.2f;                   ///< The spare wheel's front edge behind the rear tyres.
} // namespace truckGear

/// The eight cars that the player can own, in catalogue order.
std::span<const CarDimensions> allCars();
/// The vehicles that fill the roads.
std::span<const CarDimensions> allTrafficCars();
/// The police patrol car, "Vezudore": the traffic patrol and the chase car share its body.
const CarDimensions& policeCar();
/// Looks in all three; throws for an unknown id.
const CarDimensions& carDimensions(std::string_view id);

} // namespace content
