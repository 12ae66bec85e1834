/*
 * Carries the chosen list index into the mobile controller setting, ignoring values outside the
 * enum.
 */
#include "game/car/input/touch/Vekt_UI_SetMobileController.h"

#include "engine/ui/Dropdown.h"
#include "game/car/Vekt.h"

void Vekt_UI_SetMobileController::SetMobileController(int index) {
    using Type = Vekt_Settings::MobileController;
    if (index >= 0 && index <= int(Type::Joystick)) Vekt::SetMobileController(Type(index));
}

void Vekt_UI_SetMobileController::onEnable() {
    // Set silently so that showing the setting does not choose it again.
    if (const Ref<Dropdown> list = get<Dropdown>(); list && VektSettings())
        list->setValueSilently(int(VektSettings()->mobileController));
}
