#include "engine/render/Snapshot.h"

#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {

Asset<RenderTexture> blurredSnapshot(Camera& camera, int reduction, int passes) {
    if (!Graphics::available()) return nullptr;
    reduction = std::max(2, reduction);
    const int width = std::max(64, Window::width() / reduction);
    const int height = std::max(36, Window::height() / reduction);
    const Asset<RenderTexture> scene = RenderTexture::create(width, height);
    const Asset<RenderTexture> before = camera.target();
    camera.setTarget(scene);
    camera.drawNow();
    camera.setTarget(before);

    // Filtered copies down and up again blur it without a shader.
    const Asset<RenderTexture> half = RenderTexture::create(width / 2, height / 2);
    const Asset<RenderTexture> quarter = RenderTexture::create(width / 4, height / 4);
    Graphics::blit(*scene, *half);
    for (int pass = 0; pass < passes; ++pass) {
        Graphics::blit(*half, *quarter);
        Graphics::blit(*quarter, *half);
    }
    return half;
}

} // namespace engine
