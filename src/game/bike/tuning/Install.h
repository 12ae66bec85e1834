#pragma once

namespace KelsaBikeIntegration {

/// The bike's tuning settings and the phone apps that edit them.
void installTuning();

} // namespace KelsaBikeIntegration
