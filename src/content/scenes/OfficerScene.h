#pragma once

namespace content {

/// Defines the officer's rehearsal yard, which only the driver loads.
void installOfficerScene();

} // namespace content
