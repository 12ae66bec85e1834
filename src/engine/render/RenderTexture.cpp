#include "engine/render/RenderTexture.h"

#include "engine/render/Graphics.h"
#include "engine/render/detail/TextureObject.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, TextureOptions options, TextureFormat format)
    : Texture(NoPixels{}, width, height, options, format) {}

Asset<RenderTexture> RenderTexture::create(int width, int height, TextureOptions options, TextureFormat format) {
    return makeAsset<RenderTexture>(width, height, options, format);
}

Result<Image> RenderTexture::read() const {
    if (!Graphics::available()) return Failure{"there is no graphics context"};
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

} // namespace engine
