#pragma once

namespace content {

/// Defines the two scenes that come before the city: the start screen and the menu.
void installFrontScenes();

} // namespace content
