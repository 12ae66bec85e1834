/*
 * Opens a fixed table of fonts and finds glyphs through a chain of families. The first `find`
 * opens every font in the table, and later calls only look up the path's position there. Each font
 * has its own family first, then the standard and the symbol ones, and `glyph` takes the first
 * that has the character. `paint` lays out a text with those glyphs and merges their bitmaps into
 * one grey image cropped to the ink.
 */
#include "engine/ui/Font.h"

#include "engine/Core.h"
#include "engine/ui/text/FontFace.h"
#include "engine/ui/text/TextLayout.h"

namespace engine {
namespace {

struct FontFiles {
    std::string_view path;
    const char* regular;
    const char* bold;
    float scale = 1;
};

constexpr FontFiles kStandard{"Fonts/Sans", "LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"};
constexpr FontFiles kDisplay{"Fonts/Display", "BebasNeue-Bold.otf", "BebasNeue-Bold.otf"};
constexpr FontFiles kSymbols{"Fonts/Symbols", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
constexpr FontFiles kFonts[] = {
    kStandard,
    kDisplay,
    kSymbols,
    {"Fonts/DisplayLight", "BebasNeue-Regular.otf", "BebasNeue-Bold.otf"},
    {"Fonts/Roboto", "Roboto-Regular.ttf", "Roboto-Bold.ttf"},
    {"Fonts/RobotoMedium", "Roboto-Medium.ttf", "Roboto-Bold.ttf"},
    {"Fonts/RobotoBold", "Roboto-Bold.ttf", "Roboto-Black.ttf"},
    {"Fonts/RobotoBlack", "Roboto-Black.ttf", "Roboto-Black.ttf"},
    // Mixed case that takes no more room than the display font, so that either fits the same layout.
    {"Fonts/Narrow", "RobotoCondensed-Medium.ttf", "RobotoCondensed-Bold.ttf", 0.83f},
};

// Throws rather than returning null, so the families built from the table hold no null face and
// `glyph` can use them unchecked.
const FontFace& openFace(const char* file, float scale) {
    const std::string path = Resources::folder() + "/fonts/" + file;
    const FontFace* face = FontFace::open(path, scale);
    if (!face) throw std::runtime_error("The font file " + path + " is missing or damaged.");
    return *face;
}

Font::Family openFamily(const FontFiles& files) {
    return {&openFace(files.regular, files.scale), &openFace(files.bold, files.scale)};
}

std::vector<Asset<Font>> openFonts() {
    std::vector<Asset<Font>> fonts;
    for (const FontFiles& files : kFonts) {
        fonts.push_back(makeAsset<Font>(std::vector{openFamily(files), openFamily(kStandard), openFamily(kSymbols)}));
        fonts.back()->setName(std::string(files.path));
    }
    return fonts;
}

} // namespace

// When a file cannot be opened, the exception leaves the static list uninitialised, and the next
// call tries to open the fonts again.
Asset<Font> Font::find(std::string_view path) {
    // Fonts never change, so they outlive resets and serve every thread.
    static const std::vector<Asset<Font>> fonts = openFonts();
    const auto* files = std::ranges::find(kFonts, path, &FontFiles::path);
    // The list was filled in the order of `kFonts`, so one offset serves both: "Fonts/Symbols" is
    // third in the table and is `fonts[2]`.
    return files == std::end(kFonts) ? nullptr : fonts[files - kFonts];
}

Asset<Font> Font::standard() {
    return find(kStandard.path);
}

Asset<Font> Font::display() {
    return find(kDisplay.path);
}

void Font::registerProvider() {
    Resources::addProvider<Font>(&find);
}

bool Font::has(char32_t character) const {
    return glyph(character, false).index != 0;
}

Font::Glyph Font::glyph(char32_t character, bool bold) const {
    for (const Family& family : m_families) {
        const FontFace* face = bold ? family.bold : family.regular;
        if (const auto found = face->glyph(character); found.index != 0) return {face, found.index, found.advance};
    }
    // The fallback uses the first family's regular face, even when bold was asked for.
    return {&face(), 0, face().glyph(character).advance};
}

GreyImage Font::paint(std::string_view text, int pixelsPerEm) const {
    TextLayout layout;
    layout.setText(text, *this, {.size = float(pixelsPerEm), .align = TextAlign::Top, .wrap = false});

    std::vector<GlyphImage> bitmaps;
    // The box starts inside out, so the first bitmap with ink sets both corners.
    Vec2 low = Vec2::one() * math::kInfinity;
    Vec2 high = -low;
    for (const PlacedGlyph& placed : layout.place({})) {
        auto bitmap = placed.character.glyph.face->render(placed.character.glyph.index, math::roundToInt(placed.size));
        // Glyphs without pixels are left out, so they do not widen the crop.
        if (bitmap.image.pixels.empty()) continue;
        bitmap.left += math::roundToInt(placed.pen.x);
        bitmap.bottom += math::roundToInt(placed.pen.y);
        low = minEach(low, {bitmap.left, bitmap.bottom});
        high = maxEach(high, {bitmap.left + bitmap.image.width, bitmap.bottom + bitmap.image.height});
        bitmaps.push_back(std::move(bitmap));
    }
    // Without ink the corners are still infinite and cannot be turned into an image size.
    if (bitmaps.empty()) return {};

    GreyImage ink(int(high.x - low.x), int(high.y - low.y));
    for (const GlyphImage& bitmap : bitmaps) {
        for (int y = 0; y < bitmap.image.height; ++y) {
            for (int x = 0; x < bitmap.image.width; ++x) {
                // Subtracting `low` moves the ink's corner to (0, 0): with `low.x` at -2, a bitmap
                // whose left is 3 starts in column 5.
                std::uint8_t& pixel = ink.at(bitmap.left - int(low.x) + x, bitmap.bottom - int(low.y) + y);
                // Where glyphs overlap the stronger coverage wins, which cannot overflow a byte as
                // a sum could.
                pixel = std::max(pixel, bitmap.image.at(x, y));
            }
        }
    }
    return ink;
}

} // namespace engine
