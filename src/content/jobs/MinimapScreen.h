#pragma once

namespace content {

/// Defines the templates of the waypoints' icons.
void installMinimapIcons();

/// A root canvas with the town's minimap, the compass bar and the waypoints' indicators.
void addMinimap();

} // namespace content
