#pragma once

#include "game/car/Vekt_GenericComponent.h"

/// Marks its object as a point of an AI route.
class Vekt_Waypoint : public Vekt_GenericComponent {};
