#pragma once

namespace KelsaBikeIntegration {

/// The stunts take no command while the workshop is open, the game is paused or stopped, or he is on a ladder.
bool ComandosBloqueados();

} // namespace KelsaBikeIntegration
