#pragma once

#include "engine/Prelude.h"

namespace KelsaCarIntegration {

/// Feeds the clip engine under a car from that car's engine, gearbox and throttle.
class VektEngineSound : public Behaviour {};

} // namespace KelsaCarIntegration
