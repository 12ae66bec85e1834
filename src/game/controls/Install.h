#pragma once

namespace KelsaControles {

/// Registers the start-up hooks of the controls and input modes.
void install();

} // namespace KelsaControles
