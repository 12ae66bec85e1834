#pragma once

namespace engine {

/// A screen in front that hides the world whole, as the garage's opaque one does. While one is up, the cameras that
/// draw to the screen are left undrawn (pictures are still drawn), and its time does not count towards a texture's
/// being unseen, so the world comes back behind it as it was.
namespace ScreenCover {

/// Raised and lowered in pairs, by each screen that hides the world as it opens and closes.
void raise();
void lower();
bool up();

} // namespace ScreenCover

} // namespace engine
