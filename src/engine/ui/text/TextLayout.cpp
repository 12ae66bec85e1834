/*
 * Shapes a text once, then breaks it into lines and places its glyphs for any box. Setting the
 * text comes first: it stores the style, the face for line heights, and the characters with
 * advances and kerning in ems, so that later steps just multiply by a size. Measuring, fitting,
 * counting and placing share one line breaker, which keeps them in agreement. Heights grow
 * downwards until the glyphs are placed, where the sign turns.
 */
#include "engine/ui/text/TextLayout.h"

#include "engine/core/Text.h"
#include "engine/ui/text/FontFace.h"

#include <algorithm>

namespace engine {
namespace {

/// A box made from the text's own measure must hold it despite rounding.
constexpr float kSlack = 0.01f;
constexpr float kPerHundred = 0.01f;
// Nine halvings leave 1/512 of the range: between 10 and 40 that is about 0.06.
constexpr int kAutoSizeSteps = 9;

bool isBlank(char32_t code) {
    return code == ' ' || code == '\n';
}

bool allowsBreakAfter(char32_t code) {
    return code == ' ' || code == '-' || code == U'—' || code == U'–';
}

} // namespace

void TextLayout::setText(std::string_view text, const Font& font, const TextStyle& style) {
    m_style = style;
    m_face = &font.face();
    m_ellipsis = font.glyph(U'…', style.bold);
    // The widths go back to NaN, which equals nothing, so the next measure is worked out afresh.
    m_measures = {};
    m_characters.clear();
    for (const StyledCharacter& styled : parseMarkup(text, style)) {
        // A newline borrows the glyph of a space, as it is placed like other characters.
        ShapedCharacter shaped{styled, font.glyph(styled.code == '\n' ? U' ' : styled.code, styled.bold)};
        // Glyph indices mean something only within their own face, so there is no kerning across
        // two.
        if (!m_characters.empty() && m_characters.back().glyph.face == shaped.glyph.face)
            shaped.kerning = shaped.glyph.face->kerning(m_characters.back().glyph.index, shaped.glyph.index);
        m_characters.push_back(shaped);
    }
}

std::string TextLayout::plainText() const {
    std::string plain;
    for (const ShapedCharacter& character : m_characters) text::append(plain, character.code);
    return plain;
}

float TextLayout::sizeOf(const ShapedCharacter& character, float size) const {
    return std::max(0.0f, character.size.resolve(size));
}

float TextLayout::advanceOf(const ShapedCharacter& character, float size) const {
    // Letter spacing is in hundredths of an em: an advance of 0.5 with a spacing of 5 at size 20
    // makes 11.
    return (character.kerning + character.glyph.advance + m_style.letterSpacing * kPerHundred) *
           sizeOf(character, size);
}

float TextLayout::widthOf(std::span<const ShapedCharacter> characters, float size) const {
    while (!characters.empty() && isBlank(characters.back().code)) characters = characters.first(characters.size() - 1);
    if (characters.empty()) return 0;
    // Starts one spacing below zero, because the last letter's spacing has nothing to its right to
    // keep apart.
    float width = -m_style.letterSpacing * kPerHundred * sizeOf(characters.back(), size);
    for (const ShapedCharacter& character : characters) width += advanceOf(character, size);
    return width;
}

TextLayout::Line TextLayout::nextLine(std::size_t first, float width, float size) const {
    Line line{.first = first, .end = m_characters.size()};
    std::size_t lastBreak = first;
    float pen = 0;
    for (std::size_t index = first; index < m_characters.size(); ++index) {
        const ShapedCharacter& character = m_characters[index];
        if (character.code == '\n') {
            line.end = index + 1;
            break;
        }
        // The spacing after the character is left out, so it cannot push a last letter over the
        // edge.
        const float right = pen + (character.kerning + character.glyph.advance) * sizeOf(character, size);
        // The first character is taken however narrow the box is; otherwise a line could be empty
        // and the breaking would not end. Blanks may hang over the edge.
        if (m_style.wrap && right > width + kSlack && index > first && !isBlank(character.code)) {
            // With no break since the start of the line, the word is cut before this character.
            line.splitsWord = lastBreak == first;
            line.end = line.splitsWord ? index : lastBreak;
            break;
        }
        pen += advanceOf(character, size);
        // A dash that opens a word is a minus sign, and stays with its number.
        const bool opensWord = character.code != ' ' && (index == first || m_characters[index - 1].code == ' ');
        // The break lies after the character, so a space or dash stays on the line it ends:
        // "well-known" may break at index 5.
        if (allowsBreakAfter(character.code) && !opensWord) lastBreak = index + 1;
    }
    line.width = widthOf(std::span(m_characters).subspan(first, line.end - first), size);
    return line;
}

std::vector<TextLayout::Line> TextLayout::breakLines(float width, float size) const {
    std::vector<Line> lines;
    float top = 0;
    for (std::size_t first = 0; first < m_characters.size(); first = lines.back().end) {
        Line line = nextLine(first, width, size);
        float largest = 0;
        for (std::size_t index = first; index < line.end; ++index) {
            // A newline's own size counts only on an otherwise empty line, which needs a height
            // from somewhere.
            if (index == first || m_characters[index].code != '\n')
                largest = std::max(largest, sizeOf(m_characters[index], size));
        }
        line.baseline = top + m_face->ascent() * largest;
        line.bottom = line.baseline + m_face->descent() * largest;
        const float paragraph = m_characters[line.end - 1].code == '\n' ? m_style.paragraphSpacing : 0;
        // Gaps follow the text's size, not the largest character's: a line spacing of 10 at size
        // 20 adds 2.
        top = line.bottom + (m_face->lineGap() + (m_style.lineSpacing + paragraph) * kPerHundred) * size;
        lines.push_back(line);
    }
    return lines;
}

Vec2 TextLayout::measure(float width) const {
    if (!m_style.wrap) width = math::kInfinity;
    auto& [measuredWidth, room] = m_measures[std::isinf(width)];
    // Stores the new width while comparing the old one, so a repeated question is answered without
    // breaking lines.
    if (std::exchange(measuredWidth, width) == width) return room;
    room = {};
    for (const Line& line : breakLines(width, m_style.autoSize ? m_style.maxSize : m_style.size))
        room = {std::max(room.x, line.width), line.bottom};
    return room;
}

bool TextLayout::fits(Vec2 box, float size) const {
    return std::ranges::all_of(breakLines(box.x, size), [&](const Line& line) {
        return !line.splitsWord && line.width <= box.x + kSlack && line.bottom <= box.y + kSlack;
    });
}

float TextLayout::sizeFor(Vec2 box) const {
    if (!m_style.autoSize) return m_style.size;
    // Guards against a smallest size set above the largest.
    float small = std::min(m_style.minSize, m_style.maxSize);
    float large = m_style.maxSize;
    if (fits(box, large)) return large;
    // Halving relies on smaller sizes fitting wherever larger ones do. The large end has already
    // failed, so the small one is returned, even if the smallest size does not fit either. From 10
    // to 40 it tries 25, then 32.5 or 17.5.
    for (int step = 0; step < kAutoSizeSteps; ++step) {
        const float middle = (small + large) / 2;
        (fits(box, middle) ? small : large) = middle;
    }
    return small;
}

int TextLayout::lineCount(Vec2 box) const {
    return int(breakLines(box.x, sizeFor(box)).size());
}

std::vector<ShapedCharacter> TextLayout::shorten(const Line& line, float width, float size) const {
    const bool withEllipsis = m_style.overflow == TextOverflow::Ellipsis;
    std::vector<ShapedCharacter> kept;
    float pen = 0;
    for (std::size_t index = line.first; index < line.end; ++index) {
        const ShapedCharacter& character = m_characters[index];
        pen += advanceOf(character, size);
        // The ellipsis will take the size of the last kept character, so its room is worked out at
        // this one's: in a width of 100 with an ellipsis of 10, characters may fill 90.
        const float ending = withEllipsis ? m_ellipsis.advance * sizeOf(character, size) : 0;
        if (pen + ending > width + kSlack) break;
        kept.push_back(character);
    }
    while (!kept.empty() && isBlank(kept.back().code)) kept.pop_back();
    if (withEllipsis) {
        // Only the styling is taken from the neighbour; the kerning stays zero. If nothing was
        // kept, the line's first character lends its style, and the ellipsis is added however
        // narrow the box is.
        ShapedCharacter ellipsis{kept.empty() ? m_characters[line.first] : kept.back(), m_ellipsis};
        ellipsis.code = U'…';
        kept.push_back(ellipsis);
    }
    return kept;
}

std::vector<PlacedGlyph> TextLayout::place(Vec2 box) const {
    const float size = sizeFor(box);
    std::vector<Line> lines = breakLines(box.x, size);
    if (lines.empty()) return {};
    // Lines below the box are dropped from the end, but one stays even if it is too tall.
    const bool confined = m_style.overflow != TextOverflow::Spill;
    while (confined && lines.size() > 1 && lines.back().bottom > box.y + kSlack) lines.pop_back();

    const Vec2 alignment = alignmentOf(m_style.align);
    // The spare height is shared out by the alignment: a box of 100 with 60 of text and a share of
    // 0.5 starts 20 down.
    const float top = (box.y - lines.back().bottom) * alignment.y;
    std::vector<PlacedGlyph> glyphs;
    glyphs.reserve(m_characters.size());
    for (const Line& line : lines) {
        auto characters = std::span(m_characters).subspan(line.first, line.end - line.first);
        // Declared out here because the span may come to point into it and is read until the end
        // of the loop.
        std::vector<ShapedCharacter> shortened;
        // True for the last line left when characters follow it, so dropped lines are marked even
        // if this one fits. Comparing addresses needs the loop to go by reference.
        const bool hidesLines = &line == &lines.back() && line.end < m_characters.size();
        if (confined && (hidesLines || line.width > box.x + kSlack)) {
            shortened = shorten(line, box.x, size);
            characters = shortened;
        }
        float pen = (box.x - widthOf(characters, size)) * alignment.x;
        for (const ShapedCharacter& character : characters) {
            const float glyphSize = sizeOf(character, size);
            // Kerning moves the glyph itself. The advance below contains it too, so the pen must
            // not be moved by it here.
            glyphs.push_back({character, {pen + character.kerning * glyphSize, -top - line.baseline}, glyphSize});
            pen += advanceOf(character, size);
        }
    }
    return glyphs;
}

} // namespace engine
