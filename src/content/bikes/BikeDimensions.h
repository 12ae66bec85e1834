#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

#include <span>
#include <string_view>

namespace content {

/// The nodes of every bike model. Indentation shows the tree; unless said otherwise a node is unrotated.
namespace bikeNode {
// clang-format off
constexpr const char* kModel = "Bike Model";                         // origin on the ground, z forward
constexpr const char*   kBody = "Body Mesh";                         // frame and engine; parent of the body panels
constexpr const char*     kTank = "tanque";
constexpr const char*     kSeat = "banco";
constexpr const char*     kSides = "laterais";
constexpr const char*     kTail = "rabeta";                          // the rear fairing, with the marker "Lanterna"
constexpr const char*       kSeatCowl = "capa do banco";             // the superbike's pillion cover, a fairing that falls off
constexpr const char*     kRearFender = "parabarro";                 // with the markers "Seta Tras ..."
constexpr const char*       kPlate = "placa";
constexpr const char*     kExhaust = "escapamento";
constexpr const char*       kExhaustTip = "Saida do Escape";         // z points the way the gas leaves
constexpr const char*     kBrakePedal = "Pedal do Freio";            // origin on its pivot; turns about x
constexpr const char*     kGearLever = "Alavanca do Cambio";         // likewise
constexpr const char*     kStand = "PeApoioMoto";                    // origin on its hinge; folded when unrotated
constexpr const char*     kShockBody = "Amortecedor Corpo";          // origin on its eyelet
constexpr const char*     kSwingArm = "Balanca";                     // origin on its pivot
constexpr const char*       kShockRod = "Amortecedor Haste";         // origin on its eyelet
constexpr const char*   kSteeringParent = "Bike Steering Parent";    // raked: its y is the steering axis
constexpr const char*     kSteering = "Bike Steering";               // turns about its y
constexpr const char*       kHandlebar = "Handle";                   // origin and axes of the model when straight
constexpr const char*         kClutchLever = "Manete da Embreagem";  // origin on its pivot
constexpr const char*         kBrakeLever = "Manete do Freio";       // likewise
constexpr const char*         kKey = "PointT";                       // its y points out of the lock
constexpr const char*       kForkLegs = "Bengalas";                  // slides along the steering's y
constexpr const char*         kFrontFender = "paralama";
constexpr const char*       kFrontWheelParent = "Front Wheel Parent"; // raked; the axle with the fork extended
constexpr const char*         kFrontWheel = "Front Wheel";           // `kBikeSag` up its parent's y
constexpr const char*   kRearWheelParent = "Rear Wheel Parent";      // the axle with the shock extended
constexpr const char*     kRearWheel = "Rear Wheel";                 // `kBikeSag` up its parent's y
// The front hangs from the handlebar when the cluster does, and from the body otherwise.
constexpr const char* kFront = "frente";                             // with "Farol" and "Seta Frente ..."
constexpr const char* kMirrors = "retrovisor";                       // on the handlebar, or on a race fairing
// clang-format on
} // namespace bikeNode

/// How far the suspension is compressed in the pose that the bikes are modelled in, in metres.
constexpr float kBikeSag = 0.07f;

struct BikeWheelSize {
    float z;      ///< Of the axle.
    float radius; ///< Over the tread.
    float width;
    float rimRadius;

    engine::Vec3 axle() const { return {0.f, radius, z}; }
};

/// The face of the instrument cluster, on which the display is drawn.
struct BikeCluster {
    engine::Vec3 centre;
    engine::Vec3 normal;
    engine::Vec2 face;
    bool onHandlebar;
    engine::Vec2 surround = {}; ///< Added to the face, for the lamps and buttons beside the screen.
};

/// The right-hand brake lever; the clutch lever is its mirror image. It is pulled by turning about `axis`.
struct BikeLever {
    engine::Vec3 pivot;
    engine::Vec3 axis;
    engine::Vec3 bladeStart;
    engine::Vec3 tip;
    float bladeRadius;
};

/// The measured points of one bike, in metres in the model's space: origin on the ground, bike upright, bars straight.
/// Of a left and right pair, the right one is given.
struct BikeDimensions {
    static constexpr float kGripRadius = 0.017f;
    static constexpr float kGripLength = 0.125f;

    std::string_view id;
    float massKg;
    BikeWheelSize front;
    BikeWheelSize rear;
    float rakeDegrees;
    float steeringLockDegrees; ///< How far the bars turn before they would touch the bodywork.
    float topYokeHeight;
    float forkHalfSpacing;
    engine::Vec3 seat;        ///< Top of the saddle, under the rider's hips.
    engine::Vec3 pillionSeat; ///< The same for the passenger.
    engine::Vec3 grip;        ///< Centre of the grip.
    engine::Vec3 gripAxis;    ///< Along the grip, outwards; about unit length.
    engine::Vec3 peg;         ///< Top of the footrest, at its middle.
    engine::Vec3 pillionPeg;
    engine::Vec3 swingArmPivot;
    engine::Vec3 shockTop; ///< Eyelets; x is zero for a single shock.
    engine::Vec3 shockBottom;
    BikeCluster cluster;
    engine::Vec3 headlamp; ///< On the lens; x is above zero for a pair.
    engine::Vec3 frontSignal;
    engine::Vec3 tailLamp;
    engine::Vec3 fenderTip; ///< The end of the rear fender: what scrapes first in a wheelie.

    float wheelbase() const { return front.z - rear.z; }
    /// Takes y to the steering axis.
    engine::Quat rake() const;
    /// The point of the steering axis at that height.
    engine::Vec3 steeringAxisAt(float height) const;
    /// The point of the right fork leg's centre line at that height.
    engine::Vec3 forkAt(float height) const;
    engine::Vec3 key() const;
    BikeLever lever() const;
    /// Of the brake pedal; the gear lever's is its mirror image.
    engine::Vec3 pedalPivot() const;
    engine::Vec3 standHinge() const;
};

/// The eight bikes, in catalogue order.
std::span<const BikeDimensions> allBikes();
/// Throws for an unknown id.
const BikeDimensions& bikeDimensions(std::string_view id);

} // namespace content
