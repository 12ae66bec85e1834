#pragma once

#include "engine/Prelude.h"

/// One lamp object of a car.
class Vekt_Light : public Behaviour {};
