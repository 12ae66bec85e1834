#pragma once

#include "game/car/Vekt_Component.h"

/// Holds the cameras mounted on a car.
class Vekt_Exterior_Cameras : public Vekt_Component {};
