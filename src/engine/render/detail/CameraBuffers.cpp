/*
 * Makes the pictures that one camera draws into and sizes the extra ones that its later steps use.
 * With one sample the scene goes straight into the light and depth textures; with more it goes
 * into multisampled renderbuffers, and `resolve` must then copy it to the textures before they are
 * read. Scratch pictures are made when first asked for and made again if the height they need has
 * changed.
 */
#include "engine/render/detail/CameraBuffers.h"

#include "engine/core/Static.h"
#include "engine/render/detail/TextureObject.h"

#include <algorithm>

namespace engine {
namespace {

/// Four strips take the graded picture from a whole frame to about a third of it, for a few more draws.
Static<int> s_gradedStrips{4};

TextureFormat formatOf(CameraBuffers::Kind kind) {
    using enum CameraBuffers::Kind;
    return kind == Painted ? TextureFormat::Rgba : kind == OpaqueLight ? TextureFormat::OpaqueHdr : TextureFormat::Hdr;
}

} // namespace

int CameraBuffers::gradedStrips() {
    return s_gradedStrips;
}

void CameraBuffers::setGradedStrips(int count) {
    // `stripRows` divides by this count, so it is kept at 1 or more.
    s_gradedStrips = std::max(count, 1);
}

int CameraBuffers::stripRows() const {
    const int strips = gradedStrips();
    // Rounds up so that the strips cover every row: 1082 rows in 4 strips give 271 each, leaving
    // 269 for the last.
    return (m_light->height() + strips - 1) / strips;
}

int CameraBuffers::gradedRows() const {
    // 1080 rows in 4 strips need 270 + 2 * 5 = 280. A whole frame has no neighbouring strips and
    // so no margins, and a small frame caps the sum: 12 rows would ask for 3 + 10 and get 12.
    return gradedStrips() == 1 ? m_light->height() : std::min(m_light->height(), stripRows() + 2 * kStripMargin);
}

CameraBuffers::CameraBuffers(int width, int height, int samples, Kind kind)
    : m_samples(samples), m_kind(kind),
      m_light(RenderTexture::create(width, height, RenderTexture::kDefaultOptions, formatOf(kind))),
      m_depth(RenderTexture::create(width, height, {TextureFilter::Nearest, TextureWrap::Clamp, false},
                                    TextureFormat::Depth)) {
    const GLuint light = gl::TextureObject::of(*m_light).name();
    const GLuint depth = gl::TextureObject::of(*m_depth).name();
    glBindFramebuffer(GL_FRAMEBUFFER, m_resolved.name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, light, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    // The textures are already the scene's target here. Either way the constructor leaves one of
    // its own framebuffers bound.
    if (samples == 1) return;

    glBindFramebuffer(GL_FRAMEBUFFER, m_multisampled.name());
    const auto attach = [&](gl::Renderbuffer& buffer, GLenum format, GLenum attachment) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer.name());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.name());
    };
    // OpenGL ES resolves colour samples only into a matching format, so this choice must stay in
    // step with `formatOf`, which picks the light texture's.
    const GLenum format = kind == Kind::Painted       ? GL_RGBA8
                          : kind == Kind::OpaqueLight ? gl::capabilities().opaqueHdrFormat()
                                                      : gl::capabilities().hdrFormat();
    attach(m_sampledLight, format, GL_COLOR_ATTACHMENT0);
    attach(m_sampledDepth, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
}

gl::Target CameraBuffers::sceneTarget() {
    return {(m_samples > 1 ? m_multisampled : m_resolved).name(), m_light->width(), m_light->height()};
}

void CameraBuffers::resolve(bool withDepth) {
    if (m_samples == 1) return;
    const int width = m_light->width();
    const int height = m_light->height();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_multisampled.name());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolved.name());
    // Both rectangles are the same size, as a multisampled source requires, and nearest filtering
    // is the only kind allowed when depth is copied. Stencil is not carried over.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height,
                      GL_COLOR_BUFFER_BIT | (withDepth ? GL_DEPTH_BUFFER_BIT : 0), GL_NEAREST);
    // Spares a phone writing the samples out to memory.
    constexpr GLenum kSpent[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_STENCIL_ATTACHMENT};
    // Depth is dropped even when it was not copied, so nothing may read the samples, or draw on
    // top of them, after this call.
    glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, std::size(kSpent), kSpent);
}

int64_t CameraBuffers::bytes() const {
    const auto pixelBytes = [](const Asset<RenderTexture>& picture) {
        if (!picture) return int64_t(0);
        const TextureFormat format = picture->format();
        const int perPixel = format == TextureFormat::Hdr ? 8 : format == TextureFormat::Single ? 1 : 4;
        return int64_t(picture->width()) * picture->height() * perPixel;
    };
    int64_t total = pixelBytes(m_light) + pixelBytes(m_depth);
    // The samples come on top of the textures they resolve into. At 100 by 100 with an `Hdr`
    // light, 8 + 4 bytes a pixel make 120,000, and 4 samples raise that to 600,000. Scratch
    // pictures have no samples, so they are added afterwards.
    if (m_samples > 1) total += total * m_samples;
    for (const Asset<RenderTexture>& picture : m_scratch) total += pixelBytes(picture);
    return total;
}

const Asset<RenderTexture>& CameraBuffers::scratch(Scratch which) {
    Asset<RenderTexture>& picture = m_scratch[static_cast<size_t>(which)];
    const bool occlusion = which == Scratch::Occlusion || which == Scratch::SmoothOcclusion;
    const int shrink = occlusion ? 2 : 1;
    // Occlusion is kept at half size, rounded up so that an odd edge is still covered: 1081
    // becomes 541.
    const int width = (m_light->width() + shrink - 1) / shrink;
    const int height = which == Scratch::Graded ? gradedRows() : (m_light->height() + shrink - 1) / shrink;
    // Height alone is compared because the width is fixed for the life of these buffers, while the
    // graded picture's height follows the strip count. The reference returned is to the slot
    // itself, so a later call may put another picture behind it.
    if (picture && picture->height() == height) return picture;
    // Occlusion is one number a pixel.
    const TextureFormat format = which == Scratch::Blurred ? TextureFormat::Hdr
                                 : occlusion               ? TextureFormat::Single
                                                           : TextureFormat::Rgba;
    picture = RenderTexture::create(width, height, RenderTexture::kDefaultOptions, format);
    return picture;
}

} // namespace engine
