/*
 * Reads font files through FreeType and gives out glyph indices, advances, kerning, coverage and
 * outlines, turning font units into ems times the face's scale. Open faces sit in a static table
 * behind one lock. Each face also has a library and a lock of its own, because loading a glyph
 * overwrites the face's single glyph slot. Outlines pass through a flattener, which FreeType
 * drives by callbacks and which yields short straight edges.
 */
#include "engine/ui/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <map>
#include <mutex>

namespace engine {

namespace {

/// Follows a glyph's contours and cuts their lines and curves into short edges.
class Flattener {
public:
    // FreeType brings each contour back to its start, so the edges form the closed loops that the
    // winding test needs.
    static std::vector<OutlineEdge> flatten(FT_Outline& outline, float pixelsPerUnit) {
        using Point = const FT_Vector*;
        // The order is fixed by FreeType: move, line, curve with one control point, curve with
        // two. The callbacks return 0, since anything else would stop the walk.
        static constexpr FT_Outline_Funcs kSteps = {
            [](Point to, void* self) { return static_cast<Flattener*>(self)->moveTo(to); },
            [](Point to, void* self) { return static_cast<Flattener*>(self)->curveThrough({to}); },
            [](Point a, Point to, void* self) {
                return static_cast<Flattener*>(self)->curveThrough({a, to});
            },
            [](Point a, Point b, Point to, void* self) {
                return static_cast<Flattener*>(self)->curveThrough({a, b, to});
            },
        };
        Flattener flattener;
        flattener.m_pixelsPerUnit = pixelsPerUnit;
        FT_Outline_Decompose(&outline, &kSteps, &flattener);
        return std::move(flattener.m_edges);
    }

private:
    static constexpr float kEdgePixels = 1.5f;

    Vec2 toPixels(const FT_Vector* point) const { return Vec2(point->x, point->y) * m_pixelsPerUnit; }

    int moveTo(const FT_Vector* point) {
        m_pen = toPixels(point);
        return 0;
    }

    /// A Bézier curve of any degree from the pen.
    int curveThrough(std::initializer_list<const FT_Vector*> points) {
        // The pen comes first, leaving room for the three points of a cubic curve.
        std::array<Vec2, 4> controls{m_pen};
        std::size_t degree = 0;
        float length = 0;
        for (const FT_Vector* point : points) {
            controls[++degree] = toPixels(point);
            length += distance(controls[degree - 1], controls[degree]);
        }
        // The path through the control points is at least as long as the curve, so pieces average
        // 1.5 pixels or less: a length of 10 gives 7. A length of zero gives no edge.
        const int pieces = math::ceilToInt(length / kEdgePixels);
        for (int piece = 1; piece <= pieces; ++piece) {
            const float t = float(piece) / float(pieces);
            auto blend = controls;
            // De Casteljau's scheme: each round blends neighbours and leaves one point fewer,
            // until the first is the point on the curve. For a line this is one plain blend.
            for (std::size_t left = degree; left > 0; --left) {
                for (std::size_t i = 0; i < left; ++i) blend[i] = lerp(blend[i], blend[i + 1], t);
            }
            // The last piece ends on the given point itself, so rounding cannot open a gap in the
            // contour.
            const Vec2 next = piece == pieces ? controls[degree] : blend[0];
            m_edges.push_back({std::exchange(m_pen, next), next});
        }
        return 0;
    }

    std::vector<OutlineEdge> m_edges;
    Vec2 m_pen;
    float m_pixelsPerUnit = 1;
};

} // namespace

struct FontFace::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    float scale = 1;
    std::mutex mutex; ///< Recipes paint signs on worker threads.

    // Closing the library also closes the face opened from it.
    ~Handles() { FT_Done_FreeType(library); }
    float toEms(FT_Pos units) const { return scale * float(units) / float(face->units_per_EM); }
};

const FontFace* FontFace::open(const std::filesystem::path& file, float scale) {
    static std::mutex mutex;
    // The scale is part of the key, so one file at two scales makes two faces. Entries are not
    // erased, which keeps the returned pointers valid.
    static std::map<std::pair<std::filesystem::path, float>, std::unique_ptr<FontFace>> faces;
    const std::scoped_lock lock(mutex);
    if (const auto known = faces.find({file, scale}); known != faces.end()) return known->second.get();

    auto handles = std::make_unique<Handles>();
    // The order matters, as each test needs the one before it. A failure is not remembered, so the
    // next call tries the file again.
    if (FT_Init_FreeType(&handles->library) || FT_New_Face(handles->library, file.c_str(), 0, &handles->face) ||
        !FT_IS_SCALABLE(handles->face))
        return nullptr;
    handles->scale = scale;
    auto& face = faces[{file, scale}];
    face.reset(new FontFace(std::move(handles)));
    return face.get();
}

FontFace::FontFace(std::unique_ptr<Handles> handles) : m_handles(std::move(handles)) {
    const FT_Face face = m_handles->face;
    m_ascent = m_handles->toEms(face->ascender);
    // FreeType counts the descender as negative below the baseline, hence the change of sign.
    m_descent = m_handles->toEms(-face->descender);
    m_lineGap = std::max(0.0f, m_handles->toEms(face->height) - m_ascent - m_descent);
    if (FT_Load_Char(face, 'H', FT_LOAD_NO_SCALE) != 0) return;
    // Capitals are put in the middle of the line, so that a centred caption looks centred in every font.
    const float height = m_ascent + m_descent;
    // An ascent of 0.9, a descent of 0.3 and capitals of 0.7 give 0.95 and 0.25. The line's middle
    // is then 0.35 above the baseline, half the height of a capital.
    m_ascent = (height + m_handles->toEms(face->glyph->metrics.horiBearingY)) / 2;
    m_descent = height - m_ascent;
}

FontFace::~FontFace() = default;

FontFace::Glyph FontFace::glyph(char32_t character) const {
    const std::scoped_lock lock(m_handles->mutex);
    // Characters the face lacks are remembered as well. If the load fails, the advance stays zero.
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
    // Stays zero if FreeType reports an error, which then means no kerning.
    FT_Vector offset{};
    FT_Get_Kerning(m_handles->face, left, right, FT_KERNING_UNSCALED, &offset);
    return m_handles->toEms(offset.x);
}

GlyphImage FontFace::render(unsigned index, int pixelsPerEm) const {
    const std::scoped_lock lock(m_handles->mutex);
    const FT_Face face = m_handles->face;
    // The scale is applied here by rounding to whole pixels: 64 at a scale of 0.9 asks for 58.
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(float(pixelsPerEm) * m_handles->scale + 0.5f)) ||
        FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP))
        return {};
    const FT_Bitmap& source = face->glyph->bitmap;
    const int rows = int(source.rows);
    // FreeType gives the height of the top row above the baseline, so taking off the rows leaves
    // the bottom.
    GlyphImage bitmap{GreyImage(int(source.width), rows), face->glyph->bitmap_left, face->glyph->bitmap_top - rows};
    // The rows are turned over, as the image starts at the bottom. They are copied singly because
    // the pitch may be wider than the row.
    for (int row = 0; row < rows && source.width > 0; ++row)
        std::copy_n(source.buffer + row * source.pitch, source.width, &bitmap.image.at(0, rows - 1 - row));
    return bitmap;
}

std::vector<OutlineEdge> FontFace::outline(unsigned index, int pixelsPerEm) const {
    const std::scoped_lock lock(m_handles->mutex);
    if (FT_Load_Glyph(m_handles->face, index, FT_LOAD_NO_SCALE) != 0) return {};
    // Passing the pixels as if they were units gives the pixels per unit: 64 over 2048 units is
    // 0.03125.
    return Flattener::flatten(m_handles->face->glyph->outline, m_handles->toEms(pixelsPerEm));
}

} // namespace engine
