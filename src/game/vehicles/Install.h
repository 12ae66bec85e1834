#pragma once

namespace KelsaVeiculos {

/// Registers the start-up hooks of the catalogue, the fleet, the garage and the services that look after vehicles.
void install();

} // namespace KelsaVeiculos
