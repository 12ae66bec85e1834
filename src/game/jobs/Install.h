#pragma once

namespace KelsaTrabalhos {

/// Registers the start-up hooks of the job services, the map, the GPS and the food delivery.
void install();

} // namespace KelsaTrabalhos
