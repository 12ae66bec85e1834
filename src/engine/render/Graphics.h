#pragma once

#include "engine/core/Event.h"
#include "engine/core/Static.h"
#include "engine/render/Image.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/PropertyId.h"
#include "engine/render/Texture.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RenderTexture;

/// Counts since the program started.
struct DrawStats {
    int64_t frames = 0;
    int64_t drawCalls = 0;
    int64_t triangles = 0;
};

/// What the draws of one pass and shader cost, summed over the frames timed.
struct DrawTime {
    double cpuMs = 0; ///< The process's CPU, the renderer's threads included, from the call to its last pixel.
    /// The drawing thread's CPU within the call: where a software renderer sets up vertices and triangles, which its
    /// threads cannot share.
    double callMs = 0;
    int64_t calls = 0;
    int64_t triangles = 0;
};

/// How `Graphics::draw` treats its target.
struct DrawSetup {
    std::optional<Color> clear; ///< Also clears the depth.
    Mat4 viewProjection = Mat4::identity();
    PropertyId pass; ///< A pass that the shaders declare; their ordinary one by default.
    /// False for draws that neither test nor write depth: the target is then given no depth buffer.
    bool depth = true;
};

/// Drawing as a whole. Main thread only. Whatever draws opens the graphics context on first need, and does nothing
/// when there is none to be had.
class Graphics {
public:
    /// Raised once a drawn frame, after the cameras: append what goes on top of the finished picture. The draws run in
    /// order, at full resolution, with no depth and a cleared stencil. Their world is the screen, in pixels from
    /// the bottom left; their shaders are compiled with OVERLAY and blend painted colours (see `paintedOutput`).
    static Static<Event<std::vector<MeshDraw>&>> collectOverlay;

    /// Draws the cameras and the overlay into the window.
    static void drawFrame();
    /// Draws the same into a picture the size of the screen.
    static Result<Image> captureScreen();
    static void captureScreen(RenderTexture& target);

    /// Fills `target` with `source`, or with a full-screen shader that gets `source` as `_MainTex`.
    static void blit(const Texture& source, RenderTexture& target, const Material* material = nullptr);
    /// Draws in order into `target`, with no lighting and no post-processing, as the overlay does.
    static void draw(RenderTexture& target, std::span<const MeshDraw> draws, const DrawSetup& setup = {});

    /// Gives back the sun's shadow maps, for when the player switches shadows off: a camera that draws none leaves
    /// them be, since another may still. The next view that draws shadows makes them again.
    static void releaseShadowMaps();

    static bool available();
    /// Whether a render texture of the format can be drawn into and blended in.
    static bool drawsInto(TextureFormat format);
    /// Whether `RenderTexture::readLater` copies without making the main thread wait for the chip.
    static bool readsLater();
    static std::string chipName();
    /// Whether the renderer runs both sides of every branch at every pixel, as a software one does: there a shader
    /// that reads less is worth a few more draws.
    static bool runsEveryBranch();
    /// Whether a chip of that name draws on the processor, as the system's software renderers name themselves.
    static bool isSoftwareChip(std::string_view chip);
    static const DrawStats& stats();
    /// Draws the screen once, counting the pixels that each shader shades in each pass ("scene: Town/Surface"), and
    /// throws the picture away. Passes into buffers that are not of 8-bit colour count -1.
    static std::map<std::string, int64_t> countPixels();
    /// Draws the screen `frames` times, waiting for the chip before and after every draw, and sums what each shader
    /// costs in each pass, keyed as `countPixels` keys them, or with " | " and the mesh's name after it.
    static std::map<std::string, DrawTime> timeDraws(int frames, bool byMesh);
    /// From a call with `on` to one without, the frames as they are drawn count what each draw sent since the one
    /// before it (`Painter::traceChanges`); the call without gives the counts.
    static std::map<std::string, int64_t> traceChanges(bool on);
};

/// Adds drawing to the loop and pictures to the resources.
void installRender();

} // namespace engine
