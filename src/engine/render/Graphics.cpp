/*
 * Passes drawing on to the Pipeline, from whole frames and captures to blits and lists of meshes,
 * and answers what the graphics chip can do. Where there is no pipeline, the drawing calls do
 * nothing. A frame goes to the open window, or else into a hidden texture of the same size as the
 * virtual screen. The measuring calls lend Painter a map, draw through `captureScreen` and take
 * the map back. `installRender` ties all this to the loop, to the unloading of scenes and to the
 * resources.
 */
#include "engine/render/Graphics.h"

#include "engine/core/Heap.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Window.h"
#include "engine/render/Environment.h"
#include "engine/render/Quality.h"
#include "engine/render/Shader.h"
#include "engine/render/detail/Pipeline.h"
#include "engine/render/detail/Program.h"
#include "engine/render/detail/RenderWorld.h"
#include "engine/render/detail/TextureObject.h"
#include "engine/scene/Loop.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scenes.h"

namespace engine {
namespace {

/// Stands in for the window when there is none.
Static<Asset<RenderTexture>> s_hiddenScreen;

// Made anew only when the size differs, so a virtual resize shows in the next frame and the other
// frames share one texture.
RenderTexture& hiddenScreen() {
    Asset<RenderTexture>& screen = s_hiddenScreen;
    if (!screen || screen->width() != Window::width() || screen->height() != Window::height())
        screen = RenderTexture::create(Window::width(), Window::height());
    return *screen;
}

// A missing file gives null without a word; one that is there but cannot be read is logged as
// well.
Asset<Texture> loadPicture(const std::string& path) {
    const std::string file = Resources::folder() + "/art/" + path + ".png";
    if (!Files::exists(file)) return nullptr;
    Result<Image> image = Image::loadBled(file);
    if (!image) {
        Log::error("Cannot read the picture '{}': {}", path, image.error());
        return nullptr;
    }
    return Texture::create(std::move(*image), {.keepPixels = false});
}

void forgetScene(Scene scene) {
    Environment::forget(scene);
    RenderWorld::get().dropEmptyBatches();
}

} // namespace

Static<Event<std::vector<MeshDraw>&>> Graphics::collectOverlay;

void Graphics::drawFrame() {
    Pipeline* pipeline = Pipeline::get();
    if (!pipeline) return;
    // Pictures let go on their first upload.
    const Finally trim(&Heap::trimIfWorthIt);
    // Declared after `trim` and so run before it, which leaves the trimming for last. Both also
    // run on the early return for an open window.
    const Finally compiler(&gl::Program::releaseIdleCompiler);
    if (Window::isOpen()) return pipeline->drawScreen({0, Window::width(), Window::height()});
    captureScreen(hiddenScreen());
    // With no window to wait for, frames would pile up unmeasured.
    glFinish();
}

// Draws into a texture of its own and makes each pixel opaque, since the alpha that drawing leaves
// behind would make the picture see-through. A failed read is handed on as it is.
Result<Image> Graphics::captureScreen() {
    RenderTexture screen(Window::width(), Window::height());
    captureScreen(screen);
    Result<Image> picture = screen.read();
    if (picture)
        for (Color32& pixel : picture->pixels()) pixel.a = 255;
    return picture;
}

void Graphics::captureScreen(RenderTexture& target) {
    // Cameras draw into buffers of their own, and what is drawn over them ignores depth: the screen needs a stencil
    // only, unless the level draws the scene straight into it.
    if (Pipeline* pipeline = Pipeline::get())
        pipeline->drawScreen(gl::TextureObject::of(target).asScreen(!Quality::current().lightBuffer));
}

void Graphics::blit(const Texture& source, RenderTexture& target, const Material* material) {
    if (Pipeline* pipeline = Pipeline::get())
        pipeline->blit(source, gl::TextureObject::of(target).asTarget(false), material);
}

void Graphics::draw(RenderTexture& target, std::span<const MeshDraw> draws, const DrawSetup& setup) {
    Pipeline* pipeline = Pipeline::get();
    if (!pipeline) return;
    const gl::Target canvas = gl::TextureObject::of(target).asTarget(setup.depth);
    // Without a clear colour the draws land on what the target already holds. Buffers other than
    // colour are cleared only when the canvas was asked for with depth.
    if (const auto& color = setup.clear)
        canvas.clear(setup.depth ? gl::kAllBuffers : GL_COLOR_BUFFER_BIT, color->r, color->g, color->b, color->a);
    pipeline->drawInOrder(canvas, draws, setup.viewProjection,
                          {.pass = setup.pass, .overlay = true, .fewerPrograms = Quality::current().fewerPrograms});
}

// Uses `ifMade` and not `get`, so that letting memory go does not call for a pipeline.
void Graphics::releaseShadowMaps() {
    if (Pipeline* pipeline = Pipeline::ifMade()) pipeline->scene().releaseShadowMaps();
}

bool Graphics::available() {
    return Pipeline::get() != nullptr;
}

// The context comes first, because the capabilities are those of a live one. Drawing into float
// formats is not promised by OpenGL ES 3.0 itself, so those depend on the chip; a format not named
// here is refused.
bool Graphics::drawsInto(TextureFormat format) {
    if (!Window::ensureContext()) return false;
    switch (format) {
    case TextureFormat::Rgba:
    case TextureFormat::Single: return true;
    case TextureFormat::HalfSingle:
    case TextureFormat::Hdr:
    case TextureFormat::OpaqueHdr: return gl::capabilities().floatTargets;
    default: return false;
    }
}

bool Graphics::readsLater() {
    return Window::ensureContext();
}

std::string Graphics::chipName() {
    return Window::ensureContext() ? gl::capabilities().chip : "";
}

bool Graphics::runsEveryBranch() {
    return Window::ensureContext() && gl::capabilities().software;
}

// A driver may add details after the name, as in "llvmpipe (LLVM", so only the beginning is
// compared, with case.
bool Graphics::isSoftwareChip(std::string_view chip) {
    return chip.starts_with("llvmpipe") || chip.starts_with("softpipe") || chip.starts_with("SwiftShader");
}

std::map<std::string, int64_t> Graphics::countPixels() {
    std::map<std::string, int64_t> counts;
    Painter::countPixels(&counts);
    // Painter holds a pointer to the local map, so it must be taken back on every way out, a throw
    // included.
    const Finally stop([] { Painter::countPixels(nullptr); });
    RenderTexture screen(Window::width(), Window::height());
    captureScreen(screen);
    return counts;
}

std::map<std::string, DrawTime> Graphics::timeDraws(int frames, bool byMesh) {
    std::map<std::string, DrawTime> times;
    Painter::timeDraws(&times, byMesh);
    const Finally stop([] { Painter::timeDraws(nullptr, false); });
    RenderTexture screen(Window::width(), Window::height());
    // One texture serves all the frames; with a count of 0 nothing is drawn.
    for (int frame = 0; frame < frames; ++frame) captureScreen(screen);
    return times;
}

// Hands back what was gathered since the last call and starts again from empty, whether tracing
// goes on or stops. The map is static because Painter goes on writing to it between calls.
std::map<std::string, int64_t> Graphics::traceChanges(bool on) {
    static std::map<std::string, int64_t> counts;
    std::map<std::string, int64_t> traced = std::exchange(counts, {});
    Painter::traceChanges(on ? &counts : nullptr);
    return traced;
}

const DrawStats& Graphics::stats() {
    return Painter::stats();
}

void installRender() {
    Loop::add(Phase::Draw, &Graphics::drawFrame);
    Scenes::unloaded.add(&forgetScene);
    // The folder "art" and the ending ".png" have to match the path that `loadPicture` builds, or
    // the listing would name pictures that cannot be loaded.
    Resources::addProvider<Texture>(
        &loadPicture, [](const std::string& folder) { return Resources::listFiles("art", folder, ".png"); });
    Resources::addProvider<Shader>([](const std::string& path) { return Shader::find(path); });
}

} // namespace engine
