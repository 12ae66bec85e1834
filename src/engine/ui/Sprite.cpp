#include "engine/ui/Sprite.h"

#include "engine/Core.h"
#include "engine/platform/Files.h"
#include "engine/render/Texture.h"

#include <filesystem>

namespace engine {
namespace {

constexpr int kShapeSide = 256;
constexpr TextureOptions kSpriteOptions{.wrap = TextureWrap::Clamp, .keepPixels = false};

struct SharedShapes {
    Asset<Sprite> white;
    Asset<Sprite> circle;
    Asset<Sprite> rounded;
};
Static<SharedShapes> s_shapes;

Asset<Texture> paintRoundedSquare(float radius) {
    Image image(kShapeSide, kShapeSide);
    const Vec2 half = Vec2::one() * (kShapeSide / 2.0f);
    for (int y = 0; y < kShapeSide; ++y) {
        for (int x = 0; x < kShapeSide; ++x) {
            const Vec2 fromCentre(std::abs(x + 0.5f - half.x), std::abs(y + 0.5f - half.y));
            const float fromCore = maxEach(fromCentre - half + Vec2::one() * radius, {}).length();
            image.at(x, y) = Color::white().withAlpha(radius - fromCore + 0.5f);
        }
    }
    return Texture::create(std::move(image), kSpriteOptions);
}

std::string fileOf(std::string_view path) {
    return fmt::format("{}/art/{}.png", Resources::folder(), path);
}

/// Many pictures are loaded with their screens and shown much later, or never, as the touch controls on a desktop:
/// those keep their file's bytes, a tenth or less of their pixels, until first drawn.
Asset<Texture> packedPicture(const std::string& file) {
    Result<std::vector<uint8_t>> bytes = Files::readBytes(file);
    if (!bytes) return nullptr;
    const Result<std::pair<int, int>> size = Image::measure(*bytes);
    if (!size) return nullptr;
    auto unpack = [bytes = std::make_shared<const std::vector<uint8_t>>(*std::move(bytes))] {
        Result<Image> image = Image::decode(*bytes);
        if (image) image->bleedIntoClearPixels();
        return image;
    };
    return Texture::createPacked(size->first, size->second, std::move(unpack), kSpriteOptions);
}

Asset<Sprite> loadPicture(const std::string& path) {
    const std::string file = fileOf(path);
    if (!std::filesystem::is_regular_file(file)) return nullptr;
    if (std::optional<Result<Image::Squeezed>> squeezed = Image::takeSqueezedAhead(file)) {
        if (!*squeezed) {
            Log::error("The picture \"{}\" cannot be read: {}", path, squeezed->error());
            return nullptr;
        }
        const Asset<Texture> texture = Texture::createSqueezed(std::move(**squeezed), kSpriteOptions);
        texture->setName(path);
        return Sprite::create(texture);
    }
    if (!Image::isReadAhead(file)) {
        if (Asset<Texture> packed = packedPicture(file)) {
            packed->setName(path);
            return Sprite::create(std::move(packed));
        }
    }
    auto image = Image::loadBled(file);
    if (!image) {
        Log::error("The picture \"{}\" cannot be read: {}", path, image.error());
        return nullptr;
    }
    return Sprite::create(Texture::create(std::move(*image), kSpriteOptions));
}

} // namespace

Sprite::Sprite(Asset<Texture> texture, Rect area, Insets border, float pixelsPerUnit)
    : m_texture(std::move(texture)), m_area(area), m_border(border), m_pixelsPerUnit(pixelsPerUnit) {
    setName(m_texture->name());
}

Sprite::~Sprite() = default;

Asset<Sprite> Sprite::create(Asset<Texture> texture, Insets border, float pixelsPerUnit) {
    return create(texture, Rect({}, {texture->width(), texture->height()}), border, pixelsPerUnit);
}

Asset<Sprite> Sprite::create(Asset<Texture> texture, Rect area, Insets border, float pixelsPerUnit) {
    return makeAsset<Sprite>(std::move(texture), area, border, pixelsPerUnit);
}

Asset<Sprite> Sprite::white() {
    if (!s_shapes.white) s_shapes.white = create(Texture::white());
    return s_shapes.white;
}

Asset<Sprite> Sprite::circle() {
    if (!s_shapes.circle) s_shapes.circle = create(paintRoundedSquare(kShapeSide / 2.0f));
    return s_shapes.circle;
}

Asset<Sprite> Sprite::rounded() {
    if (!s_shapes.rounded) s_shapes.rounded = create(paintRoundedSquare(kRoundedRadius), Insets::all(kRoundedRadius));
    return s_shapes.rounded;
}

void Sprite::loadAhead(std::string_view folder) {
    for (const std::string& path : Resources::list<Sprite>(folder)) Image::loadBledAhead(fileOf(path));
}

void Sprite::loadAhead(std::string_view folder, std::span<const std::string_view> names) {
    for (const std::string_view name : names) Image::loadBledAhead(fileOf(fmt::format("{}/{}", folder, name)));
}

void Sprite::squeezeAhead(std::string_view folder) {
    for (const std::string& path : Resources::list<Sprite>(folder)) Image::squeezeBledAhead(fileOf(path));
}

void Sprite::squeezeAhead(std::string_view folder, std::span<const std::string_view> names) {
    for (const std::string_view name : names) Image::squeezeBledAhead(fileOf(fmt::format("{}/{}", folder, name)));
}

void Sprite::registerProvider() {
    Resources::addProvider<Sprite>(
        &loadPicture, [](const std::string& folder) { return Resources::listFiles("art", folder, ".png"); });
}

Rect Sprite::uv() const {
    const Vec2 size(m_texture->width(), m_texture->height());
    return {m_area.min() / size, m_area.size() / size};
}

Asset<Sprite> Sprite::withBorder(Insets border) const {
    const auto sliced = create(m_texture, m_area, border, m_pixelsPerUnit);
    sliced->setName(name());
    return sliced;
}

} // namespace engine
