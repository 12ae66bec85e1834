/*
 * Draws a frame: the cameras that render into pictures, then those that show on the screen, then
 * the overlay on top. Each camera goes through drawCamera, which sizes its output, lets hooks run,
 * and sends the scene either through a light buffer and the post effects or as finished colours by
 * drawPixels. Flat work, such as the overlay and blits, shares one painter and setFlatView, which
 * must bind the target before anything is drawn. Camera buffers sit in a list with the latest used
 * first, stamped with the painter's frame count, so drawScreen advances that count before it draws
 * or drops any.
 */
#include "engine/render/detail/Pipeline.h"

#include "engine/core/Heap.h"
#include "engine/core/Time.h"
#include "engine/platform/Window.h"
#include "engine/render/PostVolume.h"
#include "engine/render/Quality.h"
#include "engine/render/ScreenCover.h"
#include "engine/render/Shader.h"
#include "engine/render/detail/RenderWorld.h"
#include "engine/render/detail/TextureObject.h"
#include "engine/render/detail/TextureStreamer.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {
namespace {

/// How many sizes of camera keep their buffers.
constexpr size_t kMostCameraBuffers = 4;
/// A camera that has not drawn for this many frames gives its buffers back at once: each set is tens of megabytes. A
/// camera that draws every other frame keeps them; one that is gone, such as the menu's, gives them back before the
/// next draw, where they would stand beside the city camera's first ones, the most the game ever holds.
constexpr int64_t kIdleBufferFrames = 3;

// Null until get() has first succeeded, which lets ifMade() answer without making a pipeline or a
// context.
Pipeline* s_made = nullptr;

// Rounds both edges and subtracts, rather than rounding the width, so that neighbouring viewports
// share an edge with no gap or overlap. Split at a third, a target 1000 wide gives 0 to 333 and
// 333 to 1000. Edges outside 0 to 1 are clamped, so a viewport wholly outside ends up with no
// width or height, and drawCamera skips it. The offsets add to those of the whole, so a part of a
// part works too.
gl::Target partOf(const gl::Target& whole, const Rect& viewport) {
    const auto pixel = [](float share, int size) { return math::roundToInt(math::clamp01(share) * size); };
    const int x = pixel(viewport.x, whole.width);
    const int y = pixel(viewport.y, whole.height);
    const int width = pixel(viewport.xMax(), whole.width) - x;
    const int height = pixel(viewport.yMax(), whole.height) - y;
    const bool part = whole.part || x != 0 || y != 0 || width != whole.width || height != whole.height;
    return {whole.framebuffer, width, height, whole.x + x, whole.y + y, part};
}

// True when nothing drawn earlier on the screen can show through: the camera draws to the screen,
// replaces the background and fills the whole viewport.
bool coversScreen(const Camera& camera) {
    return !camera.target() && camera.background != Background::Keep && camera.viewport == Rect(0, 0, 1, 1);
}

} // namespace

Pipeline::Pipeline() : m_copy(Material::create(Shader::require("Post/Copy"))) {}

// Null when there is no context to draw with. Each successful call also empties the bin of
// graphics objects.
Pipeline* Pipeline::get() {
    if (!Window::ensureContext()) return nullptr;
    static Pipeline pipeline;
    s_made = &pipeline;
    gl::emptyBin();
    return &pipeline;
}

Pipeline* Pipeline::ifMade() {
    return s_made;
}

// Buffers of gone cameras go before the cameras draw, so that they never stand beside newly made
// ones. Idle ones are judged after, when the sets used in this frame carry its number.
void Pipeline::drawScreen(const gl::Target& screen) {
    ++Painter::stats().frames;
    dropBuffersOfGoneCameras();
    screen.clear(gl::kAllBuffers, 0, 0, 0, 1);
    drawCameras(screen);
    drawOverlay(screen);
    dropIdleBuffers();
    TextureStreamer::update();
}

void Pipeline::drawIntoTarget(Camera& camera) {
    const Asset<RenderTexture> target = camera.target(); // a hook may take it from the camera
    drawCamera(camera, gl::TextureObject::of(*target).asTarget(false));
    gl::TextureObject::of(*target).notePainted();
}

void Pipeline::drawCameras(const gl::Target& screen) {
    m_cameras = Camera::all();
    // Pictures first, since the screen's cameras may show them.
    std::ranges::sort(m_cameras, {}, [](const Ref<Camera>& camera) {
        // False sorts before true, so cameras with a target come first. The id settles equal
        // depths, which keeps the order the same from frame to frame.
        return std::tuple(!camera->target(), camera->depth, camera.id());
    });
    // The last camera that covers the screen hides the screen cameras before it, so drawing starts
    // there. With none, it stays 0 and all are drawn.
    size_t firstSeen = 0;
    for (size_t i = 0; i < m_cameras.size(); ++i)
        if (coversScreen(*m_cameras[i])) firstSeen = i;
    // Past the end, no screen camera is drawn, while those with a target still are.
    if (ScreenCover::up()) firstSeen = m_cameras.size();
    for (size_t i = 0; i < m_cameras.size(); ++i) {
        const Ref<Camera> camera = m_cameras[i];
        // Checked at each turn, since hooks raised by an earlier camera's draw may have destroyed
        // or disabled this one.
        if (!camera || !camera->isActiveAndEnabled()) continue;
        if (camera->target())
            drawIntoTarget(*camera);
        else if (i >= firstSeen)
            drawCamera(*camera, screen);
    }
}

void Pipeline::drawCamera(Camera& camera, const gl::Target& whole) {
    const gl::Target output = partOf(whole, camera.viewport);
    // Left before beforeDraw is raised, so that hooks get both calls or neither.
    if (output.width <= 0 || output.height <= 0) return;
    Camera::beforeDraw.raise(camera);
    RenderWorld::get().prepare();

    const QualityLevel& quality = Quality::current();
    const float scale = camera.target() ? 1
                                        : math::clamp(quality.renderScale, QualityLevel::kMinRenderScale,
                                                      QualityLevel::kMaxRenderScale);
    // At a scale of 0.75, 1920 pixels become 1440. The lower bound of 1 keeps a thin viewport from
    // asking for an empty buffer.
    const auto scaled = [scale](int size) {
        return std::clamp(math::roundToInt(size * scale), 1, gl::capabilities().longestTextureSide);
    };
    const int samples = camera.multisampling ? std::clamp(quality.multisamples, 1, gl::capabilities().mostSamples) : 1;
    // Only what is drawn over earlier cameras, or into a picture, needs the light's alpha.
    const bool opaque = !camera.target() && camera.background != Background::Keep;
    const int width = scaled(output.width);
    const int height = scaled(output.height);

    // Taken from the output, not the scaled size, whose rounding would stretch the picture
    // slightly.
    const float aspect = camera.fixedAspect > 0 ? camera.fixedAspect : static_cast<float>(output.width) / output.height;
    View view(camera, camera.transform()->pose(), aspect);
    view.looker = &camera;
    m_scene.updateReflections(view);
    // Depth of field blurs light, so a camera that has it keeps the light buffer at any level.
    const bool blurs = camera.postProcessing && PostVolume::blended(camera.volumeMask).depthOfField.has_value();
    if (opaque && !quality.lightBuffer && !blurs) {
        drawPixels(camera, view, output, width, height, samples);
    } else {
        CameraBuffers& buffers = buffersFor(camera, width, height, samples,
                                            opaque ? CameraBuffers::Kind::OpaqueLight : CameraBuffers::Kind::Light);
        m_scene.draw(view, buffers.sceneTarget());
        m_post.run(view, buffers, output);
    }
    Camera::afterDraw.raise(camera);
}

void Pipeline::drawPixels(Camera& camera, const View& view, const gl::Target& output, int width, int height,
                          int samples) {
    const bool smooths = view.settings.antialiasing == Antialiasing::Fast && Quality::current().edgeSmoothing;
    // At the screen's own size and sampling, one pass straight into it: no light to keep, grade or copy.
    if (width == output.width && height == output.height && samples == 1 && !smooths)
        return m_scene.draw(view, output, ScenePass::Into::Pixels);
    CameraBuffers& buffers = buffersFor(camera, width, height, samples, CameraBuffers::Kind::Painted);
    m_scene.draw(view, buffers.sceneTarget(), ScenePass::Into::Pixels);
    if (smooths) return m_post.smoothPixels(view, buffers, output);
    // Samples are resolved first because GL does not allow a multisampled framebuffer to be
    // stretched in a blit, and the sizes may differ here.
    buffers.resolve(false);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, buffers.resolvedFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, output.framebuffer);
    glBlitFramebuffer(0, 0, width, height, output.x, output.y, output.x + output.width, output.y + output.height,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

void Pipeline::drawOverlay(const gl::Target& screen) {
    m_overlay.clear();
    Graphics::collectOverlay.raise(m_overlay);
    const Vec2 size = Window::size();
    // Scissors arrive in window units and are needed in pixels: with a window 1280 wide on a
    // target of 2560, an x of 100 becomes 200. The meshes need no such step, since the projection
    // below spans the window's units.
    const Vec2 scale(screen.width / size.x, screen.height / size.y);
    for (MeshDraw& draw : m_overlay)
        if (draw.scissor) draw.scissor = Rect(draw.scissor->min() * scale, draw.scissor->size() * scale);
    constexpr float kDepthRange = 10'000; // room for widgets that are turned out of the screen
    drawInOrder(screen, m_overlay, Mat4::orthographic(0, size.x, 0, size.y, -kDepthRange, kDepthRange),
                {.overlay = true, .fewerPrograms = Quality::current().fewerPrograms, .ignoresDepth = true});
}

// Later draws land on top of earlier ones, so the list keeps the order given instead of sorting.
// With no draws, the target is not even bound.
void Pipeline::drawInOrder(const gl::Target& target, std::span<const MeshDraw> draws, const Mat4& viewProjection,
                           const PassSetup& setup) {
    if (draws.empty()) return;
    m_list.clear();
    for (const MeshDraw& draw : draws) m_list.add(draw);
    m_list.keepOrder();
    setFlatView(target, viewProjection);
    m_painter.load(m_list);
    m_painter.draw(m_list.ordered(), setup);
}

void Pipeline::blit(const Texture& source, const gl::Target& target, const Material* material) {
    setFlatView(target, Mat4::identity());
    m_painter.fill(material ? *material : *m_copy, &source, {.overlay = true, .ignoresDepth = true});
}

void Pipeline::setFlatView(const gl::Target& target, const Mat4& viewProjection) {
    ViewUniforms uniforms{.viewProjection = viewProjection,
                          .projection = viewProjection,
                          .cameraPosition = {0, 0, 0, 1},
                          .time = {Time::now(), Time::unscaledNow(), 0, 0}};
    uniforms.setScreen(target.width, target.height);
    target.bind();
    m_painter.setView(uniforms);
}

// Finds a set that fits, or makes one, and moves it to the front. Cameras of the same size and
// kind share a set, and the latest to ask becomes its user. The reference holds only until the set
// is dropped.
CameraBuffers& Pipeline::buffersFor(Camera& camera, int width, int height, int samples, CameraBuffers::Kind kind) {
    const auto known = std::ranges::find_if(
        m_buffers, [&](const CameraBuffers& buffers) { return buffers.fits(width, height, samples, kind); });
    if (known != m_buffers.end())
        m_buffers.splice(m_buffers.begin(), m_buffers, known);
    else
        m_buffers.emplace_front(width, height, samples, kind);
    // At most one set is added per call, so dropping one is enough. The back is the least recently
    // used, never the one about to be returned.
    if (m_buffers.size() > kMostCameraBuffers) {
        Heap::noteFreed(m_buffers.back().bytes());
        m_buffers.pop_back();
    }
    m_buffers.front().lastUsed = Painter::stats().frames;
    m_buffers.front().user = Ref<Camera>(&camera);
    return m_buffers.front();
}

void Pipeline::dropIdleBuffers() {
    const int64_t now = Painter::stats().frames;
    m_buffers.remove_if([&](const CameraBuffers& buffers) {
        // A set last used in frame 10 is kept through frame 13 and dropped in frame 14.
        const bool idle = buffers.lastUsed + kIdleBufferFrames < now;
        if (idle) Heap::noteFreed(buffers.bytes());
        return idle;
    });
}

void Pipeline::dropBuffersOfGoneCameras() {
    // The chip's copies go now, not with the next frame's bin.
    if (m_buffers.remove_if([](const CameraBuffers& buffers) {
            // The reference tests false once its camera is gone.
            if (buffers.user) return false;
            Heap::noteFreed(buffers.bytes());
            return true;
        }) > 0)
        gl::emptyBin();
}

} // namespace engine
