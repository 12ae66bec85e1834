#pragma once

#include "engine/render/Texture.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// A texture that cameras, blits and `Graphics::draw` paint. It gets a depth buffer when something needs one.
class RenderTexture : public Texture {
public:
    static constexpr TextureOptions kDefaultOptions{TextureFilter::Bilinear, TextureWrap::Clamp, false};

    RenderTexture(int width, int height, TextureOptions options = kDefaultOptions,
                  TextureFormat format = TextureFormat::Rgba);

    static Asset<RenderTexture> create(int width, int height, TextureOptions options = kDefaultOptions,
                                       TextureFormat format = TextureFormat::Rgba);

    /// Waits for the graphics chip and copies the picture back.
    Result<Image> read() const;

    /// A copy of the picture that the chip makes while frames go on; ask it once a frame whether it is done.
    class Readback {
    public:
        ~Readback();
        /// True once the bytes came or the copy failed. Never waits.
        bool done();
        bool failed() const { return m_failed; }
        /// Bottom row first, packed tight: a byte a pixel for `Single`, a half float for `HalfSingle`, four bytes
        /// for the rest.
        const std::vector<uint8_t>& bytes() const { return m_bytes; }
        /// The bytes handed over, for a reader that keeps them: no second copy of a large target.
        std::vector<uint8_t> takeBytes() { return std::move(m_bytes); }
        int bytesPerPixel() const { return m_bytesPerPixel; }

    private:
        friend class RenderTexture;
        struct Chip;
        std::unique_ptr<Chip> m_chip;
        std::vector<uint8_t> m_bytes;
        int m_bytesPerPixel = 4;
        bool m_failed = false;
        bool m_done = false;
    };
    /// Null without a graphics context.
    std::shared_ptr<Readback> readLater() const;
};

} // namespace engine
