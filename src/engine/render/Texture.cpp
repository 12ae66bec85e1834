#include "engine/render/Texture.h"

#include "engine/core/Heap.h"

#include "engine/render/detail/WarnOnce.h"
#include "engine/scene/Resources.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

Asset<Texture> chequer() {
    constexpr int kSquares = 8;
    Image image(kSquares, kSquares);
    for (int y = 0; y < kSquares; ++y)
        for (int x = 0; x < kSquares; ++x) image.at(x, y) = (x + y) % 2 == 0 ? Color::magenta() : Color::black();
    return Texture::create(std::move(image), {.filter = TextureFilter::Nearest, .mipmaps = false});
}

} // namespace

Texture::Texture(Image image, TextureOptions options, TextureFormat format) : m_options(options) {
    if (format != TextureFormat::Rgba && format != TextureFormat::Pair)
        throw std::invalid_argument("an image makes a texture of four or two channels");
    m_format = format;
    setImage(std::move(image));
}

Texture::Texture(int width, int height, TextureOptions options, TextureFormat format)
    : Texture(NoPixels{}, width, height, options, format) {
    if (format == TextureFormat::Single)
        m_bytes.resize(static_cast<size_t>(width) * height);
    else
        m_image = Image(width, height);
    markRows(0, height);
}

Texture::Texture(NoPixels, int width, int height, TextureOptions options, TextureFormat format)
    : m_width(width), m_height(height), m_format(format), m_options(options) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("a texture needs at least one pixel");
}

Texture::~Texture() = default;

Asset<Texture> Texture::create(Image image, TextureOptions options, TextureFormat format) {
    return makeAsset<Texture>(std::move(image), options, format);
}

Asset<Texture> Texture::create(int width, int height, TextureOptions options, TextureFormat format) {
    return makeAsset<Texture>(width, height, options, format);
}

Asset<Texture> Texture::require(std::string_view path) {
    if (Asset<Texture> texture = Resources::load<Texture>(path)) return texture;
    warnOnce("Missing texture '" + std::string(path) + "'");
    return chequer();
}

Asset<Texture> Texture::white() {
    static const Asset<Texture> texture = create(Image(1, 1, Color::white()), {.mipmaps = false});
    return texture;
}

Asset<Texture> Texture::black() {
    static const Asset<Texture> texture = create(Image(1, 1, Color::black()), {.mipmaps = false});
    return texture;
}

Image& Texture::editImage() {
    if (m_pixelsReleased) throw std::logic_error("the pixels of the texture '" + name() + "' were let go");
    markRows(0, m_height);
    return m_image;
}

void Texture::setImage(Image image) {
    if (image.empty()) throw std::invalid_argument("a texture needs at least one pixel");
    m_width = image.width();
    m_height = image.height();
    if (m_format != TextureFormat::Pair) m_format = TextureFormat::Rgba;
    m_image = std::move(image);
    m_pixelsReleased = false;
    m_bytes.clear();
    m_staleFirst = 0;
    m_staleEnd = m_height;
}

void Texture::setBytes(int x, int y, int width, int height, std::span<const uint8_t> bytes) {
    const bool inside = x >= 0 && y >= 0 && width >= 0 && height >= 0 && x + width <= m_width && y + height <= m_height;
    const bool letGo = m_format == TextureFormat::Single && m_pixelsReleased;
    if ((m_bytes.empty() && !letGo) || !inside || bytes.size() < static_cast<size_t>(width) * height)
        throw std::invalid_argument("the block does not fit the texture '" + name() + "'");
    if (letGo) {
        m_blocks.push_back({x, y, width, height, {bytes.begin(), bytes.begin() + ptrdiff_t(width) * height}});
        return markRows(y, y + height);
    }
    for (size_t row = 0; row < static_cast<size_t>(height); ++row)
        std::copy_n(bytes.begin() + row * width, width, m_bytes.begin() + (y + row) * m_width + x);
    markRows(y, y + height);
}

void Texture::releasePixels() const {
    if (m_format == TextureFormat::Single && !m_options.keepPixels && !m_bytes.empty()) {
        Heap::noteFreed(int64_t(m_bytes.size()));
        std::vector<uint8_t>().swap(m_bytes);
        m_pixelsReleased = true;
        return;
    }
    const bool fromImage = m_format == TextureFormat::Rgba || m_format == TextureFormat::Pair;
    if (m_options.keepPixels || !fromImage || m_image.empty()) return;
    Heap::noteFreed(int64_t(m_image.pixels().size() * sizeof(Color32)));
    m_image = Image();
    m_pixelsReleased = true;
}

void Texture::markRows(int first, int end) {
    m_staleFirst = m_staleFirst < m_staleEnd ? std::min(m_staleFirst, first) : first;
    m_staleEnd = std::max(m_staleEnd, end);
}

} // namespace engine
