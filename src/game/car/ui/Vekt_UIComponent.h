#pragma once

#include "game/car/Vekt_GenericComponent.h"

/// The base of the car screens' components.
class Vekt_UIComponent : public Vekt_GenericComponent {};
