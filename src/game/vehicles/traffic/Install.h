#pragma once

namespace KelsaVeiculos {

/// Registers the start-up hooks of the road traffic.
void installTraffic();

} // namespace KelsaVeiculos
