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
Static<std::set<std::pair<std::string, int>>> s_gathered;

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

/// Each pixel the mean of the four it covers, as a texture's next level is made.
Image halved(const Image& image) {
    Image half(std::max(1, image.width() / 2), std::max(1, image.height() / 2));
    for (int y = 0; y < half.height(); ++y) {
        for (int x = 0; x < half.width(); ++x) {
            int sum[4] = {};
            for (int i = 0; i < 4; ++i) {
                const Color32 pixel =
                    image.at(std::min(2 * x + i % 2, image.width() - 1), std::min(2 * y + i / 2, image.height() - 1));
                sum[0] += pixel.r, sum[1] += pixel.g, sum[2] += pixel.b, sum[3] += pixel.a;
            }
            half.at(x, y) = Color32(uint8_t((sum[0] + 2) / 4), uint8_t((sum[1] + 2) / 4), uint8_t((sum[2] + 2) / 4),
                                    uint8_t((sum[3] + 2) / 4));
        }
    }
    return half;
}

/// The pictures of a folder in cells of one texture. Each cell repeats its picture's edges around it, as a texture of
/// its own is clamped, so that filtering at the edge finds the picture's own pixels and not the next one's; the cells'
/// pitch keeps their first smaller levels each to its own cell.
struct Gathered {
    std::string folder;
    std::vector<std::string> paths;
    int longestSide = 0;
    Asset<Texture> texture;
    std::map<std::string, Rect, std::less<>> areas;

    void build() {
        std::vector<Image> images;
        int side = 1;
        for (const std::string& path : paths) {
            Result<Image> image = Image::loadBled(fileOf(path));
            if (!image) {
                Log::error("The picture \"{}\" cannot be read: {}", path, image.error());
                images.emplace_back();
                continue;
            }
            while (image->width() > longestSide || image->height() > longestSide) *image = halved(*image);
            while (side < std::max(image->width(), image->height())) side *= 2;
            images.push_back(std::move(*image));
        }
        const int margin = std::max(1, side / 16);
        const int pitch = side + 2 * margin;
        const int columns = std::max(1, int(std::ceil(std::sqrt(double(images.size())))));
        const int rows = std::max(1, (int(images.size()) + columns - 1) / columns);
        Image atlas(columns * pitch, rows * pitch);
        for (std::size_t index = 0; index < images.size(); ++index) {
            const Image& image = images[index];
            if (image.empty()) continue;
            const int x = int(index) % columns * pitch;
            const int y = int(index) / columns * pitch;
            for (int v = 0; v < pitch; ++v)
                for (int u = 0; u < pitch; ++u)
                    atlas.at(x + u, y + v) = image.at(std::clamp(u - margin, 0, image.width() - 1),
                                                      std::clamp(v - margin, 0, image.height() - 1));
            areas.emplace(paths[index],
                          Rect(float(x + margin), float(y + margin), float(image.width()), float(image.height())));
        }
        texture = Texture::create(std::move(atlas), kSpriteOptions);
        texture->setName(folder);
    }

    Asset<Sprite> cut(const std::string& path) {
        if (!texture) build();
        const auto area = areas.find(path);
        if (area == areas.end()) return nullptr;
        auto sprite = Sprite::create(texture, area->second, {});
        sprite->setName(path);
        return sprite;
    }
};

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

void Sprite::gather(std::string_view folder, int longestSide) {
    // Once: a second start screen would otherwise put a second texture together beside the first.
    if (!(*s_gathered).emplace(std::string(folder), longestSide).second) return;
    auto gathered = std::make_shared<Gathered>();
    gathered->folder = folder;
    gathered->paths = Resources::list<Sprite>(folder);
    gathered->longestSide = longestSide;
    for (const std::string& path : gathered->paths)
        Resources::define<Sprite>(path, [gathered, path] { return gathered->cut(path); });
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
