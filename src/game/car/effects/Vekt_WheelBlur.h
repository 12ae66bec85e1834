#pragma once

#include "game/car/Vekt_Component.h"

/// Blurs a car's rims at speed.
class Vekt_WheelBlur : public Vekt_Component {};
