#pragma once

#include "engine/render/Texture.h"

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
};

} // namespace engine
