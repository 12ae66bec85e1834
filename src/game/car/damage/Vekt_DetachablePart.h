#pragma once

#include "game/car/Vekt_Component.h"

/// A panel that can come off its car.
class Vekt_DetachablePart : public Vekt_Component {};
