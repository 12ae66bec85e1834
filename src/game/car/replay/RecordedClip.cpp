/*
 * Maps a recorded drive to named JSON fields and checks its numbers. The same field lists serve
 * reading and writing, so the two can't drift apart. The names are the keys in saved files:
 * changing one cuts the link to recordings made before.
 */
#include "game/car/replay/RecordedClip.h"

#include "engine/core/Json.h"

void VehicleInput::fields(JsonFields& field) {
    field("throttleInput", throttleInput);
    field("brakeInput", brakeInput);
    field("steerInput", steerInput);
    field("handbrakeInput", handbrakeInput);
    field("clutchInput", clutchInput);
    field("nosInput", nosInput);
    field("direction", direction);
    field("currentGear", currentGear);
    field("gearInput", gearInput);
    field("gearState", gearState);
    field("NGear", NGear);
    field("lowBeamHeadLightsOn", lowBeamHeadLightsOn);
    field("highBeamHeadLightsOn", highBeamHeadLightsOn);
    field("indicatorsLeft", indicatorsLeft);
    field("indicatorsRight", indicatorsRight);
    field("indicatorsAll", indicatorsAll);
    using State = Vekt_Gearbox::GearState;
    // Pulls a number read from a file back into the range of the gear states; it relies on Park
    // being the lowest and InForwardGear the highest.
    if (field.isReading()) gearState = std::clamp(gearState, State::Park, State::InForwardGear);
}

void VehicleTransform::fields(JsonFields& field) {
    field("position", position);
    field("rotation", rotation);
}

void VehicleVelocity::fields(JsonFields& field) {
    field("velocity", velocity);
    field("angularVelocity", angularVelocity);
}

void RecordedClip::fields(JsonFields& field) {
    field("recordName", recordName);
    field("inputs", inputs);
    field("transforms", transforms);
    field("rigids", rigids);
}

bool RecordedClip::IsFinite() const {
    const auto finiteInput = [](const VehicleInput& frame) {
        // One sum tests all seven at once, since a NaN or an infinity in any term carries through,
        // and opposite infinities add up to NaN.
        return std::isfinite(frame.throttleInput + frame.brakeInput + frame.steerInput + frame.handbrakeInput +
                             frame.clutchInput + frame.nosInput + frame.gearInput);
    };
    const auto finitePose = [](const VehicleTransform& frame) {
        return frame.position.isFinite() && frame.rotation.isFinite();
    };
    const auto finiteMotion = [](const VehicleVelocity& frame) {
        return frame.velocity.isFinite() && frame.angularVelocity.isFinite();
    };
    // Empty lists pass, and the lengths of the three lists are not compared.
    return std::ranges::all_of(inputs, finiteInput) && std::ranges::all_of(transforms, finitePose) &&
           std::ranges::all_of(rigids, finiteMotion);
}
