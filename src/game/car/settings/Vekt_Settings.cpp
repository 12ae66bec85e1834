/*
 * Hands out the shared settings and finds the driving style in force, null when there is none.
 */
#include "game/car/settings/Vekt_Settings.h"

#include "game/car/util/KeptResource.h"

namespace {
Static<Asset<Vekt_Settings>> s_instance;
}

Asset<Vekt_Settings> Vekt_Settings::Instance() {
    return loadAndKeep(s_instance, "Vekt_Settings");
}

const Vekt_BehaviorType* Vekt_Settings::BehaviorAt(int index) const {
    return index >= 0 && index < int(behaviorTypes.size()) ? &behaviorTypes[index] : nullptr;
}

const Vekt_BehaviorType* Vekt_Settings::SelectedBehaviorType() const {
    // Null when the override is off or the index is out of range, so callers must check.
    return overrideBehavior ? BehaviorAt(behaviorSelectedIndex) : nullptr;
}

const char* nameOf(Vekt_Settings::MobileController type) {
    // Must follow the enum's order; a value past the end makes at() throw.
    constexpr std::array kNames{"TouchScreen", "Gyro", "SteeringWheel", "Joystick"};
    return kNames.at(size_t(type));
}
