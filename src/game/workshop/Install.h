#pragma once

namespace KelsaVadarez {

/// Registers the workshop's start-up hooks and the city services of customised cars.
void install();

} // namespace KelsaVadarez
