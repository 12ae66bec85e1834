/*
 * Draws a glyph's distance field when it is first asked for, packs it into one shared texture in
 * shelves, and remembers its place. Making room may empty the atlas, so an entry copied out
 * earlier holds only while the generation stays the same.
 */
#include "engine/ui/text/GlyphAtlas.h"

#include "engine/core/Static.h"
#include "engine/render/Texture.h"
#include "engine/ui/text/FontFace.h"

namespace engine {
namespace {

Static<GlyphAtlas> s_atlas;

} // namespace

GlyphAtlas& GlyphAtlas::shared() {
    return *s_atlas;
}

const Asset<Texture>& GlyphAtlas::texture() {
    if (!m_texture) {
        // The chip keeps the fields: once drawn, each new glyph travels alone.
        m_texture = Texture::create(kSide, m_height, {TextureFilter::Bilinear, TextureWrap::Clamp, false, false},
                                    TextureFormat::Single);
    }
    return m_texture;
}

Vec2i GlyphAtlas::allocate(int width, int height) {
    // The new shelf starts above the tallest field of the last one, and its own height starts
    // again from zero.
    if (m_cursor.x + width > kSide) m_cursor = {0, m_cursor.y + std::exchange(m_shelfHeight, 0)};
    if (m_cursor.y + height > m_height) {
        if (m_height < kSide) {
            // Every glyph is drawn again into the taller texture.
            m_height = std::min(kSide, 2 * m_height);
            m_texture = {};
        }
        m_entries.clear();
        m_cursor = {};
        m_shelfHeight = 0;
        ++m_generation;
    }
    const Vec2i corner = m_cursor;
    m_cursor.x += width;
    m_shelfHeight = std::max(m_shelfHeight, height);
    return corner;
}

GlyphAtlas::Entry GlyphAtlas::find(const Font::Glyph& glyph) {
    const auto key = std::pair(glyph.face, glyph.index);
    if (const auto known = m_entries.find(key); known != m_entries.end()) return known->second;

    const auto [field, left, bottom] = distanceField(glyph.face->outline(glyph.index, kTexelsPerEm), kSpread);
    // A glyph without ink is remembered with empty rectangles, so its outline is not fetched
    // again.
    if (field.pixels.empty()) return m_entries[key];
    const Vec2i corner = allocate(field.width, field.height);
    // The room must be allocated first: that may drop the texture and change the height, which
    // both this call and the fractions below depend on.
    texture()->setBytes(corner.x, corner.y, field.width, field.height, field.pixels);

    // One texel is given up all round, so that filtering never reaches the neighbours.
    const Vec2 size(field.width - 2, field.height - 2);
    const Vec2 origin(left + 1, bottom + 1);
    return m_entries[key] = {{origin / kTexelsPerEm, size / kTexelsPerEm},
                             {Vec2(corner.x + 1, corner.y + 1) / Vec2(kSide, m_height), size / Vec2(kSide, m_height)}};
}

} // namespace engine
