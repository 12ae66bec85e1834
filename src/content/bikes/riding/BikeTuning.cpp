#include "content/bikes/riding/BikeTuning.h"

#include "content/physics/GameLayers.h"
#include "game/bike/physics/BikeMath.h"
#include "game/bike/physics/BrivoBikeController.h"

namespace content {

using Brivo_Pro::BrivoBikeController;
using sounds::EngineKind;

namespace {

// clang-format off
const BikeTuning kTunings[] = {
    // id          engine                km/h  accel  brake agility lean  lift  hang  shifts
    {"Vevir",      EngineKind::Single,   130,  5.2f,  15,   1.00f,  40,   480,  0.0f, {9, 15, 22, 29}},
    {"XRE",        EngineKind::Single,   150,  6.2f,  16,   0.96f,  40,   490,  0.0f, {11, 18, 26, 34}},
    {"ZJ6",        EngineKind::Four,     215,  8.6f,  19,   0.90f,  43,   470,  0.4f, {18, 27, 36, 44, 52}},
    {"MT07",       EngineKind::Twin,     210,  9.8f,  20,   0.97f,  44,   510,  0.4f, {17, 26, 35, 43, 51}},
    {"Tiger",      EngineKind::Triple,   210,  8.8f,  19,   0.84f,  40,   460,  0.1f, {17, 26, 35, 43, 51}},
    {"R1250",      EngineKind::FlatTwin, 225,  9.6f,  19,   0.78f,  38,   450,  0.1f, {19, 28, 37, 46, 55}},
    {"AfricaTwin", EngineKind::Twin,     200,  8.4f,  18,   0.80f,  38,   460,  0.0f, {16, 25, 33, 41, 49}},
    {"s1000rr",    EngineKind::Four,     300, 12.5f,  22,   0.94f,  48,   500,  1.0f, {28, 41, 53, 64, 74}},
};
// clang-format on

/// The wheels ride over anything solid but bikes, people and what stops no body.
constexpr LayerMask kDrivable =
    GameLayer::kStopsWalkers & ~GameLayer::maskOf({GameLayer::kBikeBlocker, GameLayer::kBikeSolid, GameLayer::kCarWheel,
                                                   GameLayer::kCarPart, GameLayer::kPedestrian, GameLayer::kEnemy});

void fitSuspension(BrivoBikeController& bike, const BikeDimensions& size) {
    bike.bikeGeometry = {.FrontWheelRadius = size.front.radius,
                         .RearWheelRadius = size.rear.radius,
                         .RearWheelWidth = size.rear.width,
                         .FrontWheelAngle = size.rakeDegrees,
                         .RearWheelAngle = 0};

    // The spring carries the bike at exactly the sag that it is modelled with.
    const float frontRay = size.front.radius * (1 + 1 / math::cosDeg(size.rakeDegrees));
    const float restCompression = (kBikeSag / frontRay + kBikeSag / (2 * size.rear.radius)) / 2;
    Brivo_Pro::BikeSuspension& suspension = bike.bikeSuspension;
    suspension.SpringForce = bike.bikeSettings.gravity / (restCompression * (1 - suspension.groundStickFactor));
    // The spring reads the ground a frame late, which at 30 frames a second undoes a third of this.
    suspension.DamperForce = 20;
    suspension.MaxCompression = 0.27f;
    suspension.maxGroundNormalAngle = 55;
    bike.bikeSettings.drivableLayerMask = kDrivable;
}

void tuneDrive(BrivoBikeController& bike, const BikeTuning& tuning) {
    Brivo_Pro::BikeSettings& settings = bike.bikeSettings;
    settings.maxSpeed = tuning.topKmh / Brivo_Pro::kKmhPerMps;
    settings.acceleration = tuning.acceleration;
    settings.rollingResistance = 1.4f;
    // Backing is the rider walking the bike back by his feet, about as fast as his paddling steps (some 1 m/s),
    // where the controller's own 3 m/s took it back at a run.
    settings.reverseMaxSpeed = 1.1f;
    settings.reverseAcceleration = 2.5f;
    bike.bikeCurves.AccelerationCurve = Curve::smooth({{0, 1}, {0.3f, 0.88f}, {0.65f, 0.55f}, {1, 0.22f}});
    bike.bikeBrake.brakeStrength = tuning.braking / settings.deceleration;

    // The count's first threshold is that of first gear itself.
    bike.gearSpeeds = {1};
    bike.gearSpeeds.insert(bike.gearSpeeds.end(), tuning.shiftAt.begin(), tuning.shiftAt.end());
}

void tuneSteering(BrivoBikeController& bike, const BikeTuning& tuning, const BikeDimensions& size) {
    Brivo_Pro::BikeSettings& settings = bike.bikeSettings;
    const auto rate = [&](float kmh, float degreesPerSecond) { return Vec2(kmh, degreesPerSecond * tuning.agility); };
    settings.giroPorVelocidade = Brivo_Pro::CurvaPorPontos({rate(0, 105), rate(20, 105), rate(40, 92), rate(60, 76),
                                                            rate(90, 58), rate(150, 39), rate(220, 28), rate(300, 22)});
    settings.deitaPorVelocidade = Brivo_Pro::CurvaPorPontos(
        {{0, 0}, {10, 10}, {20, 18}, {30, 25}, {40, 31}, {60, 38}, {90, 45}, {150, tuning.maxLean + 5}});
    settings.maxTurnAngle = settings.sensibilidadeDaTabela;
    settings.maxLeanAngle = tuning.maxLean;
    settings.guidaoVisualMaximo = size.steeringLockDegrees;
    settings.driftTurnFactor = 1;
    // The hand brake leaves the tables behind, so this curve must be tame by itself.
    bike.bikeCurves.SteeringCurve = Curve::smooth({{0, 1},
                                                   {5 / settings.maxSpeed, 0.85f},
                                                   {10 / settings.maxSpeed, 0.5f},
                                                   {20 / settings.maxSpeed, 0.22f},
                                                   {1, 3 / settings.maxSpeed}});
    settings.driftFrictionFactor = 0.12f;
    bike.bikeWheelie.counterSteerMaxAngle = math::min(bike.bikeWheelie.counterSteerMaxAngle, size.steeringLockDegrees);
}

/// Slow enough that a thumb can catch it: about a second to the balance point, and as long again to loop out.
void tuneWheelie(Brivo_Pro::BikeWheelie& wheelie, const BikeTuning& tuning, const BikeDimensions& size) {
    wheelie.liftTorque = tuning.lift / std::sqrt(wheelie.referenceMass / size.massKg);
    wheelie.damping = 4;
    wheelie.balanceAssist = 5;
    wheelie.balanceAssistRange = 16;
    wheelie.settleTorque = 120;
}

} // namespace

const BikeTuning& bikeTuning(std::string_view id) {
    const auto* found = std::ranges::find(kTunings, id, &BikeTuning::id);
    if (found == std::end(kTunings)) throw std::out_of_range("No bike is tuned under the id " + std::string(id));
    return *found;
}

void tuneBike(BrivoBikeController& bike, const BikeDimensions& size) {
    const BikeTuning& tuning = bikeTuning(size.id);
    fitSuspension(bike, size);
    tuneDrive(bike, tuning);
    tuneSteering(bike, tuning, size);
    tuneWheelie(bike.bikeWheelie, tuning, size);
}

} // namespace content
