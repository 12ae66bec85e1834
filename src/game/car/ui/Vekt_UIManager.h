#pragma once

#include "game/car/ui/Vekt_UIComponent.h"

/// The root of the driver's screen.
class Vekt_UIManager : public Vekt_UIComponent {};
