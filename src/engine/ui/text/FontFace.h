#pragma once

#include "engine/ui/text/DistanceField.h"

#include <filesystem>
#include <memory>
#include <unordered_map>

namespace engine {

/// One font file. Measures are in ems. Faces are opened once and live as long as the program.
class FontFace {
public:
    struct Glyph {
        unsigned index = 0; ///< 0 when the face lacks the character.
        float advance = 0;
    };

    /// Null when the file is missing or is no font.
    /// `scale` draws and measures it as that share of its designed size.
    static const FontFace* open(const std::filesystem::path& file, float scale = 1);
    ~FontFace();

    float ascent() const { return m_ascent; }
    /// Positive, below the baseline.
    float descent() const { return m_descent; }
    float lineGap() const { return m_lineGap; }

    Glyph glyph(char32_t character) const;
    float kerning(unsigned left, unsigned right) const;
    /// Its coverage.
    GlyphImage render(unsigned index, int pixelsPerEm) const;
    /// From the pen, in pixels.
    std::vector<OutlineEdge> outline(unsigned index, int pixelsPerEm) const;

private:
    struct Handles;

    explicit FontFace(std::unique_ptr<Handles> handles);

    std::unique_ptr<Handles> m_handles;
    mutable std::unordered_map<char32_t, Glyph> m_glyphs;
    float m_ascent = 0;
    float m_descent = 0;
    float m_lineGap = 0;
};

} // namespace engine
