#pragma once

#include "engine/math/Shapes.h"
#include "engine/ui/Font.h"

#include <map>

namespace engine {

class Texture;

/// One texture with the distance fields of every glyph drawn so far, of all fonts. It starts half as tall as it is
/// wide, which holds what an hour of play draws, and grows to a square the first time it fills.
class GlyphAtlas {
public:
    static constexpr int kSide = 2048;
    static constexpr int kFirstHeight = kSide / 2;
    static constexpr int kTexelsPerEm = 64;
    /// Texels from a glyph's outline to either end of its field's range.
    static constexpr int kSpread = 9;
    /// How much the field's value changes over one em.
    static constexpr float kFieldPerEm = kTexelsPerEm / (2.0f * kSpread);

    struct Entry {
        Rect area; ///< In ems from the pen; empty for a glyph with no ink.
        Rect uv;
    };

    static GlyphAtlas& shared();

    Entry find(const Font::Glyph& glyph);
    const Asset<Texture>& texture();
    /// Goes up when the atlas has filled and grown or started again, which makes all earlier entries wrong.
    int generation() const { return m_generation; }

private:
    Vec2i allocate(int width, int height);

    std::map<std::pair<const FontFace*, unsigned>, Entry> m_entries;
    Asset<Texture> m_texture;
    Vec2i m_cursor;
    int m_height = kFirstHeight;
    int m_shelfHeight = 0;
    int m_generation = 0;
};

} // namespace engine
