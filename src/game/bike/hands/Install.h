#pragma once

namespace KelsaBikeIntegration {

/// The rider's hands on the levers, the pedals, the shocks, the left foot and the ignition key.
void installHands();

} // namespace KelsaBikeIntegration
