#pragma once

#include "engine/core/Ref.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/detail/Gl.h"

#include <array>

namespace engine {

class Camera;

/// The pictures that a camera's work passes through, all for one size.
class CameraBuffers {
public:
    enum class Scratch { Blurred, Graded, Occlusion, SmoothOcclusion, Count };

    /// What the light picture holds. An opaque camera's light has no alpha, which halves it where the chip allows;
    /// a camera whose shaders finish their own pixels holds painted colours, for the screen at another size.
    enum class Kind : uint8_t { Light, OpaqueLight, Painted };

    CameraBuffers(int width, int height, int samples, Kind kind);

    bool fits(int width, int height, int samples, Kind kind) const {
        return m_light->width() == width && m_light->height() == height && m_samples == samples && m_kind == kind;
    }

    /// For dropping the buffers of a camera that has stopped drawing.
    int64_t lastUsed = 0;
    /// The camera that drew with them last: once it is gone they need not wait out the idle frames.
    Ref<Camera> user;
    /// About what they hold, samples included.
    int64_t bytes() const;

    gl::Target sceneTarget();
    /// After the scene is drawn: makes `light` readable, and `depth` when it is wanted.
    void resolve(bool withDepth);

    const Asset<RenderTexture>& light() const { return m_light; }
    GLuint resolvedFramebuffer() { return m_resolved.name(); }
    const Asset<RenderTexture>& depth() const { return m_depth; }
    /// Made on first use. The graded picture holds one strip of rows at a time (`gradedRows`).
    const Asset<RenderTexture>& scratch(Scratch which);

    /// The graded picture is made and smoothed a strip of rows at a time, so that it never holds the whole frame
    /// beside the light: `gradedStrips` strips, each graded with the `kStripMargin` rows at either end that the edge
    /// smoothing reaches into. Its farthest taps lie 3.6 texels away, which a filtered read takes from the fourth
    /// row; one more covers an output whose rows fall between the frame's.
    static constexpr int kStripMargin = 5;
    static int gradedStrips();
    /// For comparing with the frame graded whole (1).
    static void setGradedStrips(int count);
    /// Rows of the frame that one strip finishes.
    int stripRows() const;
    /// Rows of the graded picture: a strip and its margins.
    int gradedRows() const;

private:
    int m_samples;
    Kind m_kind;
    Asset<RenderTexture> m_light;
    Asset<RenderTexture> m_depth;
    std::array<Asset<RenderTexture>, static_cast<size_t>(Scratch::Count)> m_scratch;
    gl::Framebuffer m_resolved;
    gl::Framebuffer m_multisampled;
    gl::Renderbuffer m_sampledLight;
    gl::Renderbuffer m_sampledDepth;
};

} // namespace engine
