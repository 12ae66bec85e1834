/*
 * Turns picture files and painted shapes into sprites, each a rectangle of a texture. A sprite
 * loaded by path comes either from loadPicture, which gives it a texture of its own, or from a
 * Gathered set, whose pictures share one atlas composed at the first cut or earlier on a worker.
 * The gather calls define their paths in Resources with functions that hold the set, which keeps
 * it alive for later cuts. The ahead calls leave pictures waiting under their file names, and
 * loadPicture asks for those before it opens a file itself.
 */
#include "engine/ui/Sprite.h"

#include "engine/Core.h"
#include "engine/core/Jobs.h"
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
// Sets already gathered, by key and longest side. The key is the folder for a whole folder and the
// first picture's path for named ones; another longest side makes it a new set.
Static<std::set<std::pair<std::string, int>>> s_gathered;

// Measures each pixel's distance from a core, the square shrunk by the radius on each side. With
// half the side as radius the core is the centre point and the shape a circle.
Asset<Texture> paintRoundedSquare(float radius) {
    Image image(kShapeSide, kShapeSide);
    const Vec2 half = Vec2::one() * (kShapeSide / 2.0f);
    for (int y = 0; y < kShapeSide; ++y) {
        for (int x = 0; x < kShapeSide; ++x) {
            const Vec2 fromCentre(std::abs(x + 0.5f - half.x), std::abs(y + 0.5f - half.y));
            // Parts below zero lie alongside the core and count as zero, which keeps the sides
            // straight and rounds only the corners. At radius 64, pixel (0, 128) gives (63.5, 0)
            // and so an alpha of 1; the alpha falls to 0 within one pixel.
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
    // Failures are not logged here: loadPicture goes on to Image::loadBled and reports its error.
    if (!bytes) return nullptr;
    // The texture needs its size at once, and this finds it without unpacking. It must come before
    // the bytes are moved into the function below.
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
    // An empty optional means that nothing was squeezed ahead for this file; a filled one may
    // still hold an error, which ends the load here.
    if (std::optional<Result<Image::Squeezed>> squeezed = Image::takeSqueezedAhead(file)) {
        if (!*squeezed) {
            Log::error("The picture \"{}\" cannot be read: {}", path, squeezed->error());
            return nullptr;
        }
        const Asset<Texture> texture = Texture::createSqueezed(std::move(**squeezed), kSpriteOptions);
        texture->setName(path);
        return Sprite::create(texture);
    }
    // A picture already read ahead skips the packed way, which would read the file again and leave
    // the waiting result untaken.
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
    // An odd last column or row is left out, so 5 pixels become 2; a side of 1 stays 1.
    Image half(std::max(1, image.width() / 2), std::max(1, image.height() / 2));
    for (int y = 0; y < half.height(); ++y) {
        for (int x = 0; x < half.width(); ++x) {
            int sum[4] = {};
            for (int i = 0; i < 4; ++i) {
                const Color32 pixel =
                    image.at(std::min(2 * x + i % 2, image.width() - 1), std::min(2 * y + i / 2, image.height() - 1));
                sum[0] += pixel.r, sum[1] += pixel.g, sum[2] += pixel.b, sum[3] += pixel.a;
            }
            // Adding 2 rounds to the nearest: a sum of 7 gives 2, where plain division gives 1.
            half.at(x, y) = Color32(uint8_t((sum[0] + 2) / 4), uint8_t((sum[1] + 2) / 4), uint8_t((sum[2] + 2) / 4),
                                    uint8_t((sum[3] + 2) / 4));
        }
    }
    return half;
}

/// Fills a cell of the atlas at (x, y) with a picture `margin` pixels in from its corner, the rest repeating the
/// picture's edges, as a texture of its own is clamped, so that filtering at the edge finds the picture's own pixels
/// and not the next one's.
void paintCell(Image& atlas, const Image& image, int x, int y, int margin, int width, int height) {
    // The picture must not be empty, or the clamps have no valid range. With a margin of 8, a
    // picture 10 wide in a cell 32 wide repeats its first column up to u = 8 and its last from u =
    // 17.
    for (int v = 0; v < height; ++v)
        for (int u = 0; u < width; ++u)
            atlas.at(x + u, y + v) =
                image.at(std::clamp(u - margin, 0, image.width() - 1), std::clamp(v - margin, 0, image.height() - 1));
}

/// Pictures in cells of one texture. A folder's lie in a grid of equal cells whose pitch keeps their first smaller
/// levels each to its own cell; named ones, of many sizes, in rows of cells each of its own picture's size, whose
/// margin and corner keep their first four levels to themselves.
struct Gathered {
    /// The margin round a picture in a cell of its own size, and the step that the cell's corner and size keep to.
    static constexpr int kOwnMargin = 8;
    static constexpr int kOwnStep = 16;

    std::string folder;
    std::vector<std::string> paths;
    int longestSide = 0;
    bool ownSizes = false;
    Asset<Texture> texture;
    // In atlas pixels, without the margins. A picture that could not be read has no entry, and cut
    // returns null for it.
    std::map<std::string, Rect, std::less<>> areas;
    Task composing;
    // Written by the worker, as areas is, so neither may be touched before composing has been
    // waited for.
    Image composed;

    // Halving needs a longestSide of at least 1, as a side never goes below one pixel. With 128, a
    // picture of 300 by 100 becomes 150 by 50, then 75 by 25.
    std::vector<Image> read() const {
        std::vector<Image> images;
        for (const std::string& path : paths) {
            Result<Image> image = Image::loadBled(fileOf(path));
            if (!image) {
                Log::error("The picture \"{}\" cannot be read: {}", path, image.error());
                // An empty image holds the failed picture's place, since images and paths are
                // matched by index.
                images.emplace_back();
                continue;
            }
            while (image->width() > longestSide || image->height() > longestSide) *image = halved(*image);
            images.push_back(std::move(*image));
        }
        return images;
    }

    // The cell's inner side is the smallest power of two that holds the longest picture. Ten
    // pictures of up to 100 pixels give a side of 128, a margin of 8 and a pitch of 144, in 4
    // columns and 3 rows: an atlas of 576 by 432.
    Image inGrid(const std::vector<Image>& images) {
        int side = 1;
        for (const Image& image : images)
            while (side < std::max(image.width(), image.height())) side *= 2;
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
            paintCell(atlas, image, x, y, margin, pitch, pitch);
            areas.emplace(paths[index],
                          Rect(float(x + margin), float(y + margin), float(image.width()), float(image.height())));
        }
        return atlas;
    }

    Image inRows(const std::vector<Image>& images) {
        // Adds both margins and rounds up to the step: 100 becomes 116, then 128.
        const auto cell = [](int size) { return (size + 2 * kOwnMargin + kOwnStep - 1) / kOwnStep * kOwnStep; };
        std::vector<std::size_t> order;
        long long area = 0;
        int widest = kOwnStep;
        for (std::size_t index = 0; index < images.size(); ++index) {
            if (images[index].empty()) continue;
            order.push_back(index);
            area += (long long)cell(images[index].width()) * cell(images[index].height());
            widest = std::max(widest, cell(images[index].width()));
        }
        // Tallest first, so that each row wastes little over its shorter pictures; of the widths tried, the one that
        // wastes least.
        std::ranges::stable_sort(order, std::greater{}, [&](std::size_t index) { return images[index].height(); });
        std::vector<std::array<int, 2>> corners(images.size());
        // Places the cells for one width, writes their corners and returns the height. The width
        // must be at least widest, or a cell would overrun its row.
        const auto lay = [&](int width) {
            int x = 0, y = 0, rowHeight = 0;
            for (const std::size_t index : order) {
                if (x + cell(images[index].width()) > width) {
                    x = 0;
                    y += rowHeight;
                    rowHeight = 0;
                }
                corners[index] = {x, y};
                x += cell(images[index].width());
                rowHeight = std::max(rowHeight, cell(images[index].height()));
            }
            return std::max(kOwnStep, y + rowHeight);
        };
        const int square = cell(int(std::sqrt(double(area))));
        int width = std::max(widest, square);
        // Two cells of 128 by 128 give a square of 208, which needs 208 by 256. A width of 128
        // needs 128 by 256 and is taken; 256 by 128 is no smaller and changes nothing.
        for (int tried = std::max(widest, square / 2); tried <= 2 * square; tried += kOwnStep)
            if ((long long)tried * lay(tried) < (long long)width * lay(width)) width = tried;
        // The corners are those of the last width tried, so the chosen width must be laid out once
        // more.
        const int height = lay(width);
        Image atlas(width, height);
        for (const std::size_t index : order) {
            const auto [cx, cy] = corners[index];
            paintCell(atlas, images[index], cx, cy, kOwnMargin, cell(images[index].width()),
                      cell(images[index].height()));
            areas.emplace(paths[index], Rect(float(cx + kOwnMargin), float(cy + kOwnMargin),
                                             float(images[index].width()), float(images[index].height())));
        }
        return atlas;
    }

    Image compose() {
        const std::vector<Image> images = read();
        return ownSizes ? inRows(images) : inGrid(images);
    }

    /// Puts the pictures together on a worker; the first cut waits for it.
    static void composeAhead(const std::shared_ptr<Gathered>& gathered) {
        // The job holds the set by its shared pointer, so the set outlives the work.
        gathered->composing = Jobs::run([gathered] { gathered->composed = gathered->compose(); });
    }

    void build() {
        Image atlas;
        if (composing) {
            // The wait comes before the move, as the worker may still be writing; the exchange
            // leaves no task behind.
            std::exchange(composing, {}).wait();
            atlas = std::move(composed);
        } else {
            atlas = compose();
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

// The texture must not be null. Its name is read through the member, as the parameter has been
// moved from.
Sprite::Sprite(Asset<Texture> texture, Rect area, Insets border, float pixelsPerUnit)
    : m_texture(std::move(texture)), m_area(area), m_border(border), m_pixelsPerUnit(pixelsPerUnit) {
    setName(m_texture->name());
}

Sprite::~Sprite() = default;

Asset<Sprite> Sprite::create(Asset<Texture> texture, Insets border, float pixelsPerUnit) {
    // The texture is passed as a copy, since the same call still reads its size.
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

// The border equals the radius, so slicing keeps the corners whole and stretches the 128 pixels
// between them.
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
    // The definitions share the set, so whichever picture is loaded first builds the texture for
    // the others.
    for (const std::string& path : gathered->paths)
        Resources::define<Sprite>(path, [gathered, path] { return gathered->cut(path); });
}

void Sprite::gather(std::string_view folder, std::span<const std::string> names, int longestSide, bool ahead) {
    // The set's key is its first path, so there has to be one.
    if (names.empty()) return;
    auto gathered = std::make_shared<Gathered>();
    gathered->folder = folder;
    for (const std::string& name : names) gathered->paths.push_back(fmt::format("{}/{}", folder, name));
    // Once, as above; a set is known by its first picture.
    if (!(*s_gathered).emplace(gathered->paths.front(), longestSide).second) return;
    gathered->longestSide = longestSide;
    gathered->ownSizes = true;
    for (const std::string& path : gathered->paths)
        Resources::define<Sprite>(path, [gathered, path] { return gathered->cut(path); });
    // Last, because the worker reads the fields set above.
    if (ahead) Gathered::composeAhead(gathered);
}

Rect Sprite::uv() const {
    // An area of 100 by 50 at (8, 8) in a texture of 200 by 100 gives a corner of (0.04, 0.08) and
    // a size of (0.5, 0.5).
    const Vec2 size(m_texture->width(), m_texture->height());
    return {m_area.min() / size, m_area.size() / size};
}

Asset<Sprite> Sprite::withBorder(Insets border) const {
    const auto sliced = create(m_texture, m_area, border, m_pixelsPerUnit);
    // The constructor takes the texture's name, which for a gathered sprite is the folder's.
    sliced->setName(name());
    return sliced;
}

} // namespace engine
