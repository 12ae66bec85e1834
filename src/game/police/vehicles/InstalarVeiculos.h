#pragma once

namespace ZavivuvAzuv {

/// Registers the light bars' city service, the helicopter and the other police-vehicle pieces with start-up.
void InstalarVeiculos();

} // namespace ZavivuvAzuv
