#pragma once

namespace content {

/// Defines the chop shop's rehearsal yard, which only the driver loads.
void installChopShopScene();

} // namespace content
