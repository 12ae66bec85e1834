#pragma once

namespace KelsaBikeIntegration {

/// Registers the start-up hooks of getting on and off bikes.
void installRider();

} // namespace KelsaBikeIntegration
