#pragma once

#include "engine/Prelude.h"

namespace ZavivuvAzuv {

/// Pairs of police bikes riding the lanes near the player.
class PatrulhaDeMotos : public Behaviour {};

} // namespace ZavivuvAzuv
