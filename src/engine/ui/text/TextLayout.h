#pragma once

#include "engine/math/Vec.h"
#include "engine/ui/Font.h"
#include "engine/ui/text/Markup.h"

#include <array>
#include <span>
#include <vector>

namespace engine {

/// A character with its glyph looked up, ready to be laid out at any size.
struct ShapedCharacter : StyledCharacter {
    Font::Glyph glyph;
    float kerning = 0; ///< Against the character before it, in ems.
};

struct PlacedGlyph {
    ShapedCharacter character;
    Vec2 pen; ///< On the baseline, from the box's top-left corner, y up.
    float size = 0;
};

/// Breaks a text into lines and places its glyphs. Needs no graphics.
class TextLayout {
public:
    void setText(std::string_view text, const Font& font, const TextStyle& style);

    /// Without markup.
    std::string plainText() const;

    /// The room the text asks for, at its largest size, when lines may be `width` long.
    Vec2 measure(float width) const;
    /// The style's size, or with auto-size the largest that fits the box.
    float sizeFor(Vec2 box) const;
    int lineCount(Vec2 box) const;
    /// Spaces are placed too, so that a caret can stand beside any character.
    std::vector<PlacedGlyph> place(Vec2 box) const;

private:
    struct Line {
        std::size_t first = 0;
        std::size_t end = 0;
        float width = 0;    ///< Without trailing spaces.
        float baseline = 0; ///< Below the top of the text.
        float bottom = 0;
        bool splitsWord = false;
    };

    struct Measure {
        float width = math::kNaN;
        Vec2 room;
    };

    float sizeOf(const ShapedCharacter& character, float size) const;
    float advanceOf(const ShapedCharacter& character, float size) const;
    float widthOf(std::span<const ShapedCharacter> characters, float size) const;
    Line nextLine(std::size_t first, float width, float size) const;
    std::vector<Line> breakLines(float width, float size) const;
    bool fits(Vec2 box, float size) const;
    std::vector<ShapedCharacter> shorten(const Line& line, float width, float size) const;

    std::vector<ShapedCharacter> m_characters;
    Font::Glyph m_ellipsis;
    const FontFace* m_face = nullptr;
    TextStyle m_style;
    mutable std::array<Measure, 2> m_measures; ///< The last wrapped one and the unwrapped one: layouts ask every frame.
};

} // namespace engine
