#pragma once

namespace KelsaLods {

/// Registers the start-up hooks of the bikes' levels of detail.
void install();

} // namespace KelsaLods
