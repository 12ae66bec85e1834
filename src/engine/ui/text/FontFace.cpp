#include "engine/ui/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>
#include <mutex>

namespace engine {

struct FontFace::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::mutex mutex; ///< Recipes paint signs on worker threads.

    ~Handles() { FT_Done_FreeType(library); }
    float toEms(FT_Pos units) const { return float(units) / float(face->units_per_EM); }
};

const FontFace* FontFace::open(const std::filesystem::path& file) {
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::unique_ptr<FontFace>> faces;
    const std::scoped_lock lock(mutex);
    if (const auto known = faces.find(file); known != faces.end()) return known->second.get();

    auto handles = std::make_unique<Handles>();
    if (FT_Init_FreeType(&handles->library) || FT_New_Face(handles->library, file.c_str(), 0, &handles->face) ||
        !FT_IS_SCALABLE(handles->face))
        return nullptr;
    faces[file].reset(new FontFace(std::move(handles)));
    return faces[file].get();
}

FontFace::FontFace(std::unique_ptr<Handles> handles) : m_handles(std::move(handles)) {
    const FT_Face face = m_handles->face;
    m_ascent = m_handles->toEms(face->ascender);
    m_descent = m_handles->toEms(-face->descender);
    m_lineGap = std::max(0.0f, m_handles->toEms(face->height) - m_ascent - m_descent);
    const bool hasCapitals = FT_Load_Char(face, 'H', FT_LOAD_NO_SCALE) == 0;
    m_capHeight = hasCapitals ? m_handles->toEms(face->glyph->metrics.horiBearingY) : m_ascent;
}

FontFace::~FontFace() = default;

FontFace::Glyph FontFace::glyph(char32_t character) const {
    const std::scoped_lock lock(m_handles->mutex);
    const auto [entry, added] = m_glyphs.try_emplace(character);
    Glyph& found = entry->second;
    if (added) {
        found.index = FT_Get_Char_Index(m_handles->face, character);
        if (FT_Load_Glyph(m_handles->face, found.index, FT_LOAD_NO_SCALE) == 0)
            found.advance = m_handles->toEms(m_handles->face->glyph->metrics.horiAdvance);
    }
    return found;
}

float FontFace::kerning(unsigned left, unsigned right) const {
    const std::scoped_lock lock(m_handles->mutex);
    FT_Vector offset{};
    FT_Get_Kerning(m_handles->face, left, right, FT_KERNING_UNSCALED, &offset);
    return m_handles->toEms(offset.x);
}

FontFace::Bitmap FontFace::render(unsigned index, int pixelsPerEm) const {
    const std::scoped_lock lock(m_handles->mutex);
    const FT_Face face = m_handles->face;
    if (FT_Set_Pixel_Sizes(face, 0, pixelsPerEm) ||
        FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP))
        return {};
    const FT_Bitmap& source = face->glyph->bitmap;
    const int rows = int(source.rows);
    Bitmap bitmap{GreyImage(int(source.width), rows), face->glyph->bitmap_left, face->glyph->bitmap_top - rows};
    for (int row = 0; row < rows && source.width > 0; ++row)
        std::copy_n(source.buffer + row * source.pitch, source.width, &bitmap.coverage.at(0, rows - 1 - row));
    return bitmap;
}

} // namespace engine
