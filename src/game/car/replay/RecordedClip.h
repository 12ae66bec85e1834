#pragma once

#include "engine/Prelude.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"

namespace engine {
class JsonFields;
}

/// The driver's commands, the gear and the lights in one physics step.
struct VehicleInput {
    float throttleInput = 0, brakeInput = 0, steerInput = 0;
    float handbrakeInput = 0, clutchInput = 0, nosInput = 0;
    int direction = 0;
    int currentGear = 0;
    float gearInput = 0;
    Vekt_Gearbox::GearState gearState = Vekt_Gearbox::GearState::Park;
    bool NGear = false;
    bool lowBeamHeadLightsOn = false, highBeamHeadLightsOn = false;
    bool indicatorsLeft = false, indicatorsRight = false, indicatorsAll = false;

    void fields(JsonFields& field);
};

struct VehicleTransform {
    Vec3 position;
    Quat rotation;

    void fields(JsonFields& field);
};

struct VehicleVelocity {
    Vec3 velocity;
    Vec3 angularVelocity;

    void fields(JsonFields& field);
};

/// A recorded drive, with one entry of each kind for each physics step.
struct RecordedClip {
    static constexpr const char* kNewName = "New Record"; // not translated

    std::string recordName = kNewName;
    std::vector<VehicleInput> inputs;
    std::vector<VehicleTransform> transforms;
    std::vector<VehicleVelocity> rigids;

    /// No number in it is NaN or infinite.
    bool IsFinite() const;
    void fields(JsonFields& field);
};
