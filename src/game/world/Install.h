#pragma once

namespace KelsaMundo {

/// Registers the start-up hooks of the weather, the lights and the gates.
void install();

} // namespace KelsaMundo
