#pragma once

#include "game/car/Vekt_Component.h"

/// What a slipping tyre throws up from one kind of ground.
class Vekt_WheelSlipParticles : public Vekt_Component {};
