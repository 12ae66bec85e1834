#pragma once

namespace KelsaBoot {

/// Registers the start-up hooks of the boot registry, the settings and the translation.
void install();

} // namespace KelsaBoot
