/*
 * Both entry points draw into a small render texture and blur it by scaling alone. One points the
 * camera at that texture for a single draw, the other copies the screen into it. The shared last
 * step bounces the picture between a half and a quarter of its size.
 */
#include "engine/render/Snapshot.h"

#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {

namespace {

// A reduction below 2 counts as 2, and tiny windows stop at 64 x 36: a 1920 x 1080 window with
// reduction 4 gives 480 x 270.
Asset<RenderTexture> smallTarget(int reduction) {
    reduction = std::max(2, reduction);
    return RenderTexture::create(std::max(64, Window::width() / reduction), std::max(36, Window::height() / reduction));
}

Asset<RenderTexture> blurred(const RenderTexture& scene, int passes) {
    const int width = scene.width(), height = scene.height();
    // Filtered copies down and up again blur it without a shader.
    const Asset<RenderTexture> half = RenderTexture::create(width / 2, height / 2);
    const Asset<RenderTexture> quarter = RenderTexture::create(width / 4, height / 4);
    Graphics::blit(scene, *half);
    for (int pass = 0; pass < passes; ++pass) {
        Graphics::blit(*half, *quarter);
        Graphics::blit(*quarter, *half);
    }
    return half;
}

} // namespace

Asset<RenderTexture> blurredSnapshot(Camera& camera, int reduction, int passes) {
    if (!Graphics::available()) return nullptr;
    const Asset<RenderTexture> scene = smallTarget(reduction);
    // Held so that the camera gets back the target it had.
    const Asset<RenderTexture> before = camera.target();
    camera.setTarget(scene);
    camera.drawNow();
    camera.setTarget(before);
    return blurred(*scene, passes);
}

Asset<RenderTexture> blurredScreen(int reduction, int passes) {
    if (!Graphics::available()) return nullptr;
    const Asset<RenderTexture> screen = smallTarget(reduction);
    Graphics::captureScreen(*screen);
    return blurred(*screen, passes);
}

} // namespace engine
