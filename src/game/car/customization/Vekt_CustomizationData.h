/*
 * Carries one car's suspension, gearbox, driving aid and colour settings as plain values. They
 * start from the defaults beside the members or are all given at once through the long
 * constructor, and fields() pairs each with its JSON name. Nothing here checks a range or applies
 * a setting to a car. A new setting therefore needs a member with a default, a place in the
 * constructor and a line in fields().
 */
#pragma once

#include "engine/Prelude.h"
#include "engine/core/Json.h"

/// A car's handling and look settings, as the customisation manager applies them.
struct Vekt_CustomizationData {
    // Stays false in a default-built object, which tells its stock numbers from settings taken
    // from a car. The long constructor takes the flag from its caller and does not set it by
    // itself.
    bool initialized = false; ///< Holds a real car's values.

    float suspensionDistanceFront = 0.2f, suspensionDistanceRear = 0.2f;         ///< m
    // At 55000 N/m, a spring pressed in by 0.1 m pushes back with 5500 N.
    float suspensionSpringForceFront = 55000, suspensionSpringForceRear = 55000; ///< N/m
    float suspensionDamperFront = 3500, suspensionDamperRear = 3500;             ///< N·s/m
    // A share, not a length: 0.5 of the default 0.2 m of travel is 0.1 m. It therefore scales with
    // the suspension distance.
    float suspensionTargetFront = 0.5f, suspensionTargetRear = 0.5f;             ///< 0..1 of the travel
    float cambersFront = 0, cambersRear = 0;                                     ///< degrees

    float gearShiftingThreshold = 0.8f;
    float clutchThreshold = 0.1f;

    bool counterSteering = true;
    bool steeringLimiter = true;
    bool ABS = false, ESP = false, TCS = false, SH = false, NOS = false, revLimiter = false;
    bool automaticTransmission = false;

    Color headlightColor{1, 1, 1, 1};
    Color wheelSmokeColor{1, 1, 1, 1};

    // Has to be asked for, since declaring the long constructor removes the implicit one.
    Vekt_CustomizationData() = default;
    // The order differs from that of the members: the first driving aids come before the
    // suspension, while NOS, revLimiter and automaticTransmission follow the thresholds.
    // Neighbouring arguments share a type, so two swapped ones still compile. In the list below,
    // the name outside the brackets is the member and the one inside is the parameter.
    Vekt_CustomizationData(bool initialized, bool counterSteering, bool steeringLimiter, bool ABS, bool ESP, bool TCS,
                           bool SH, float suspensionDistanceFront, float suspensionDistanceRear,
                           float suspensionSpringForceFront, float suspensionSpringForceRear,
                           float suspensionDamperFront, float suspensionDamperRear, float suspensionTargetFront,
                           float suspensionTargetRear, float cambersFront, float cambersRear,
                           float gearShiftingThreshold, float clutchThreshold, bool NOS, bool revLimiter,
                           bool automaticTransmission, Color headlightColor, Color wheelSmokeColor)
        : initialized(initialized), suspensionDistanceFront(suspensionDistanceFront),
          suspensionDistanceRear(suspensionDistanceRear), suspensionSpringForceFront(suspensionSpringForceFront),
          suspensionSpringForceRear(suspensionSpringForceRear), suspensionDamperFront(suspensionDamperFront),
          suspensionDamperRear(suspensionDamperRear), suspensionTargetFront(suspensionTargetFront),
          suspensionTargetRear(suspensionTargetRear), cambersFront(cambersFront), cambersRear(cambersRear),
          gearShiftingThreshold(gearShiftingThreshold), clutchThreshold(clutchThreshold),
          counterSteering(counterSteering), steeringLimiter(steeringLimiter), ABS(ABS), ESP(ESP), TCS(TCS), SH(SH),
          NOS(NOS), revLimiter(revLimiter), automaticTransmission(automaticTransmission),
          headlightColor(headlightColor), wheelSmokeColor(wheelSmokeColor) {}

    // The quoted names are the JSON keys and do not follow a renamed member by themselves.
    // Changing one means that data stored under the old key no longer matches it.
    void fields(JsonFields& field) {
        field("initialized", initialized);
        field("suspensionDistanceFront", suspensionDistanceFront);
        field("suspensionDistanceRear", suspensionDistanceRear);
        field("suspensionSpringForceFront", suspensionSpringForceFront);
        field("suspensionSpringForceRear", suspensionSpringForceRear);
        field("suspensionDamperFront", suspensionDamperFront);
        field("suspensionDamperRear", suspensionDamperRear);
        field("suspensionTargetFront", suspensionTargetFront);
        field("suspensionTargetRear", suspensionTargetRear);
        field("cambersFront", cambersFront);
        field("cambersRear", cambersRear);
        field("gearShiftingThreshold", gearShiftingThreshold);
        field("clutchThreshold", clutchThreshold);
        field("counterSteering", counterSteering);
        field("steeringLimiter", steeringLimiter);
        field("ABS", ABS);
        field("ESP", ESP); // not translated
        field("TCS", TCS);
        field("SH", SH);
        field("NOS", NOS); // not translated
        field("revLimiter", revLimiter);
        field("automaticTransmission", automaticTransmission);
        field("headlightColor", headlightColor);
        field("wheelSmokeColor", wheelSmokeColor);
    }
};
