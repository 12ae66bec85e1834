/*
 * Brings a render texture's picture back from the graphics chip, either at once or over several
 * frames. The direct way waits for the pixels. The later way has the chip copy them into a pack
 * buffer with a fence behind the copy; polling the readback tests that fence and, once it is
 * passed, maps the buffer and packs the pixels to the format's own size. The bytes arrive only
 * through that polling.
 */
#include "engine/render/RenderTexture.h"

#include "engine/math/Half.h"
#include "engine/render/Graphics.h"
#include "engine/render/detail/TextureObject.h"

#include <cstring>

namespace engine {

RenderTexture::RenderTexture(int width, int height, TextureOptions options, TextureFormat format)
    : Texture(NoPixels{}, width, height, options, format) {}

Asset<RenderTexture> RenderTexture::create(int width, int height, TextureOptions options, TextureFormat format) {
    return makeAsset<RenderTexture>(width, height, options, format);
}

Result<Image> RenderTexture::read() const {
    if (!Graphics::available()) return Failure{"there is no graphics context"};
    // Other formats are first drawn into an `Rgba` texture, whose own read skips this branch, so
    // the call nests once.
    if (format() != TextureFormat::Rgba) {
        RenderTexture plain(width(), height());
        Graphics::blit(*this, plain);
        return plain.read();
    }
    Image picture(width(), height());
    gl::TextureObject::of(*this).asTarget(false).bind();
    glReadPixels(0, 0, width(), height(), GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels().data());
    return picture;
}

/// The pack buffer that the chip copies into, and the fence that says it has.
struct RenderTexture::Readback::Chip {
    gl::Buffer buffer;
    GLsync fence = nullptr;
    int width = 0, height = 0;
    GLenum layout = GL_RGBA, type = GL_UNSIGNED_BYTE;
    int chipBytesPerPixel = 4;
};

RenderTexture::Readback::~Readback() {
    if (m_chip && m_chip->fence) glDeleteSync(m_chip->fence);
}

bool RenderTexture::Readback::done() {
    if (m_done) return true;
    // `readLater` sets no fence when its copy fails, so a missing one here means failure.
    if (!m_chip || !m_chip->fence) {
        m_failed = true;
        return m_done = true;
    }
    // A timeout of 0 only asks. No flush flag is needed, since `readLater` flushed after setting
    // the fence.
    const GLenum waited = glClientWaitSync(m_chip->fence, 0, 0);
    if (waited == GL_TIMEOUT_EXPIRED) return false;
    glDeleteSync(std::exchange(m_chip->fence, nullptr));
    m_done = true;
    if (waited == GL_WAIT_FAILED) {
        m_failed = true;
        return true;
    }
    const size_t pixels = size_t(m_chip->width) * size_t(m_chip->height);
    const size_t size = pixels * size_t(m_chip->chipBytesPerPixel);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, m_chip->buffer.name());
    const auto* mapped =
        static_cast<const uint8_t*>(glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, GLsizeiptr(size), GL_MAP_READ_BIT));
    if (!mapped) {
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        m_failed = true;
        return true;
    }
    m_bytes.resize(pixels * size_t(m_bytesPerPixel));
    if (m_chip->chipBytesPerPixel == m_bytesPerPixel) {
        std::memcpy(m_bytes.data(), mapped, m_bytes.size());
    } else if (m_chip->type == GL_FLOAT) {
        // The chip would only give all four channels as floats: the red one becomes a half float.
        for (size_t i = 0; i < pixels; ++i) {
            float red = 0;
            // Four floats make 16 bytes a pixel: pixel 3 is read at byte 48 and written at byte 6.
            std::memcpy(&red, mapped + i * 16, sizeof red);
            const uint16_t half = math::toHalf(red);
            std::memcpy(&m_bytes[i * 2], &half, sizeof half);
        }
    } else {
        for (size_t i = 0; i < pixels; ++i) m_bytes[i] = mapped[i * size_t(m_chip->chipBytesPerPixel)];
    }
    glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    m_chip->buffer.reset();
    return true;
}

std::shared_ptr<RenderTexture::Readback> RenderTexture::readLater() const {
    if (!Graphics::available()) return nullptr;
    auto readback = std::make_shared<Readback>();
    readback->m_chip = std::make_unique<Readback::Chip>();
    Readback::Chip& chip = *readback->m_chip;
    chip.width = width();
    chip.height = height();
    gl::TextureObject::of(*this).asTarget(false).bind();
    const bool single = format() == TextureFormat::Single;
    const bool half = format() == TextureFormat::HalfSingle;
    readback->m_bytesPerPixel = single ? 1 : half ? 2 : 4;
    if (single || half) {
        // One channel comes tight only where the chip names it as its own read format; else all four come.
        GLint layout = 0, type = 0;
        // The answer depends on the framebuffer bound for reading, so the target is bound before
        // this.
        glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &layout);
        glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &type);
        const GLenum tightType = half ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE;
        if (GLenum(layout) == GL_RED && GLenum(type) == tightType) {
            chip.layout = GL_RED;
            chip.type = tightType;
            chip.chipBytesPerPixel = readback->m_bytesPerPixel;
        } else {
            chip.layout = GL_RGBA;
            chip.type = half ? GL_FLOAT : GL_UNSIGNED_BYTE;
            chip.chipBytesPerPixel = half ? 16 : 4;
        }
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, chip.buffer.name());
    glBufferData(GL_PIXEL_PACK_BUFFER, GLsizeiptr(size_t(chip.width) * chip.height * chip.chipBytesPerPixel), nullptr,
                 GL_STREAM_READ);
    // With the default alignment of 4, a row of 5 one-byte pixels would take 8 bytes and overrun a
    // buffer sized without padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Drains older errors, so that the check after the read tells of this read alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    // With a pack buffer bound, the null pointer is an offset of 0 into it, and the call need not
    // wait for the pixels.
    glReadPixels(0, 0, chip.width, chip.height, chip.layout, chip.type, nullptr);
    const bool copied = glGetError() == GL_NO_ERROR;
    // Left bound, it would turn the address that `read` passes into an offset.
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    if (copied) chip.fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Sends the fence to the chip; unsent, it might never be seen as passed.
    glFlush();
    return readback;
}

} // namespace engine
