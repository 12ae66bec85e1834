#pragma once

namespace KelsaBikeIntegration {

/// The tricks, the wheelie timer and the stunts.
void installStunts();

} // namespace KelsaBikeIntegration
