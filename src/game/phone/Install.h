#pragma once

namespace KelsaCelular {

/// Registers the start-up hooks of the phone and of photo mode.
void install();

} // namespace KelsaCelular
