#pragma once

#include "engine/Prelude.h"

namespace KelsaRodas {

/// The brake caliper of a car's wheel.
class PincaDeFreio : public Behaviour {};

} // namespace KelsaRodas
