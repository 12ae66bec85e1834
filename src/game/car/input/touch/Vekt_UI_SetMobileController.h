#pragma once

#include "game/car/ui/Vekt_UIComponent.h"

/// Beside a drop-down list of the four control types, which calls it.
class Vekt_UI_SetMobileController : public Vekt_UIComponent {
public:
    void SetMobileController(int index);
    void onEnable();
};
