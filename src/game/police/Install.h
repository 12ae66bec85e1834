#pragma once

namespace ZavivuvAzuv {

/// The police: their start-up on each scene with a police mesh, the pursuit's state, the options and the arrest.
void install();

} // namespace ZavivuvAzuv
