#pragma once

#include "game/car/Vekt_Component.h"

/// One lamp of a car or a trailer.
class Vekt_Light : public Vekt_Component {};
