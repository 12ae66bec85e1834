#pragma once

#include "engine/core/Asset.h"

namespace engine {

class Camera;
class RenderTexture;

/// A small blurred picture of what the camera sees, drawn at once into its own target: the still behind a screen
/// that covers the game, taken when it opens rather than blurred live every frame. The window's size divided by
/// `reduction` is drawn, and halved again; each of `passes` blurs it once more. Null without a graphics context.
Asset<RenderTexture> blurredSnapshot(Camera& camera, int reduction, int passes);
/// The same of the whole screen, cameras and interface, drawn the way the screen is: no path of drawing that the
/// level does not already use, so no more shaders or buffers than the frame itself holds.
Asset<RenderTexture> blurredScreen(int reduction, int passes);

} // namespace engine
