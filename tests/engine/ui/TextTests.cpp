/*
 * Checks how text becomes glyphs: tags, faulty input, line breaks, shortening, automatic sizes,
 * filters and the atlas the glyphs are drawn in. Most tests share one label in a fixed box, set
 * its text and read the result at once without running a frame. The expected breaks follow from
 * the box and the font's widths, so a change to either changes them.
 */
#include "UiTest.h"

#include "engine/render/Texture.h"
#include "engine/ui/text/GlyphAtlas.h"

namespace {

// The box of 300 x 250 holds five digits in a line (278) and two lines (230). A sixth digit or a
// third line is too much.
class TextTest : public UiTest {
protected:
    /// What is laid out, with "|" where a line ends.
    std::string laidOut() {
        std::string lines;
        std::optional<float> baseline;
        for (const PlacedGlyph& glyph : label->glyphs()) {
            // The first glyph has no earlier baseline and is compared with itself, so no mark
            // comes before the first line.
            if (std::exchange(baseline, glyph.pen.y).value_or(glyph.pen.y) != glyph.pen.y) lines += '|';
            // Line feeds are among the placed glyphs but are left out here. The ellipsis does not
            // fit in a char and is written as "~".
            if (glyph.character.code != '\n') lines += glyph.character.code == U'…' ? '~' : char(glyph.character.code);
        }
        return lines;
    }

    /// At size 100 a digit is 55.6 wide and a line 115 high.
    Ref<Label> label = ui::label(screen, "Text", box(0, 0, 300, 250), "", 100);
};

TEST_F(TextTest, BrokenInputStaysReadable) {
    // Known tags vanish even when crossed or closed without being opened, while anything that does
    // not parse stays as plain text. Invalid UTF-8 bytes become U+FFFD. That literal is in two
    // pieces because the "b" would otherwise be read as part of the hexadecimal escape.
    const std::pair<std::string, std::string> cases[] = {
        {"<b>a<i>b</b>c", "abc"},
        {"</color></size>a", "a"},
        {"a <b", "a <b"},
        {"1 < 2 > 0", "1 < 2 > 0"},
        {"<color=#12>a", "<color=#12>a"},
        {"<size=1e30>a<size=nan>", "<size=1e30>a<size=nan>"},
        {"a\xFF"
         "b\xC3",
         "a\uFFFDb\uFFFD"},
    };
    for (const auto& [text, shown] : cases) {
        label->setText(text);
        EXPECT_EQ(label->shownText(), shown);
        EXPECT_FALSE(label->mesh().indices.empty());
    }
}

TEST_F(TextTest, TagsNestAndRestore) {
    label->setText("<size=50%>a<color=#FF000080><size=+10>b</size>c</color></size>d");
    const auto glyphs = label->glyphs();
    ASSERT_EQ(glyphs.size(), 4u);
    // The +10 counts from the label's own size of 100 and not from the 50 around it, hence 110.
    // Each closing tag brings back the value before it: 50 for "c" and 100 for "d".
    EXPECT_EQ(std::tuple(glyphs[0].size, glyphs[1].size, glyphs[2].size, glyphs[3].size), std::tuple(50, 110, 50, 100));
    EXPECT_EQ(glyphs[2].character.color, Color32(255, 0, 0, 128));
    EXPECT_FALSE(glyphs[3].character.color);
}

// A font that lacks one of these would show a wrong or empty sign in the game's texts, so each
// font is asked for each of them.
TEST_F(TextTest, EveryFontHasTheGamesSymbols) {
    for (const char* path : {"Fonts/Sans", "Fonts/Display", "Fonts/Roboto"}) {
        for (const char32_t character : std::u32string(U"ãÇéõñ¿ª°•—‹›✕…"))
            EXPECT_TRUE(Resources::load<Font>(path)->has(character)) << path << " " << int(character);
    }
}

// The first height must still be in use at the start, so the shared atlas may not have filled up
// before.
TEST_F(TextTest, TheGlyphAtlasGrowsToASquareWhenItFillsAndDrawsEveryGlyphAgainThere) {
    GlyphAtlas& atlas = GlyphAtlas::shared();
    const Asset<Font> font = Font::standard();
    const GlyphAtlas::Entry early = atlas.find(font->glyph('K', false));
    EXPECT_EQ(atlas.texture()->height(), GlyphAtlas::kFirstHeight);
    // The uv height is a share of the texture's height. Multiplied back it must give the glyph's
    // height in texels, before and after the growth.
    EXPECT_NEAR(early.uv.height * GlyphAtlas::kFirstHeight, early.area.height * GlyphAtlas::kTexelsPerEm, 1e-3f);

    const int generation = atlas.generation();
    GlyphAtlas::Entry last;
    // Feeds in characters until one no longer fits. The loop ends right at that one, so the last
    // entry already belongs to the new texture.
    for (char32_t character = 0x21; character < 0x3000 && atlas.generation() == generation; ++character)
        if (font->has(character)) last = atlas.find(font->glyph(character, false));
    ASSERT_EQ(atlas.generation(), generation + 1);
    EXPECT_EQ(atlas.texture()->width(), GlyphAtlas::kSide);
    EXPECT_EQ(atlas.texture()->height(), GlyphAtlas::kSide);
    // The glyph that did not fit is the first in the square one, and measured by its height.
    EXPECT_NEAR(last.uv.y, 1.0f / GlyphAtlas::kSide, 1e-6f);
    EXPECT_NEAR(last.uv.height * GlyphAtlas::kSide, last.area.height * GlyphAtlas::kTexelsPerEm, 1e-3f);
}

TEST_F(TextTest, WrapsAndShortens) {
    struct Case {
        const char* text;
        bool wrap;
        TextOverflow overflow;
        const char* lines;
    };
    // A space stays at the end of the line it closes, a word too long for a line is split, and a
    // minus keeps with its number. For the ellipsis digits give way until it fits; a plain cut
    // drops the third line without a sign.
    const Case cases[] = {
        {"000 000 0", true, TextOverflow::Spill, "000 |000 0"},
        {"0000000", true, TextOverflow::Spill, "00000|00"},
        {"00 -000", true, TextOverflow::Spill, "00 |-000"},
        {"0\n0", false, TextOverflow::Spill, "0|0"},
        {"0000000", false, TextOverflow::Ellipsis, "000~"},
        {"0000 0000 0000", true, TextOverflow::Ellipsis, "0000 |000~"},
        {"0000 0000 0000", true, TextOverflow::Cut, "0000 |0000"},
    };
    for (const Case& each : cases) {
        // The label is reused, so each case sets the text, wrap and overflow and nothing is left
        // from the case before.
        label->setText(each.text);
        label->setWrap(each.wrap);
        label->setOverflow(each.overflow);
        EXPECT_EQ(laidOut(), each.lines);
    }
}

TEST_F(TextTest, AutoSizeShrinksRatherThanSplitAWord) {
    label->setWrap(true);
    label->setAutoSize(20, 100);
    label->setText("0000000000");
    // Ten digits are 5.562 times the font size wide, so 300 units allow a size of about 53.9.
    // Wrapping is on, but splitting the word at a larger size would be the worse choice.
    EXPECT_NEAR(label->shownFontSize(), 300 / 5.562f, 0.3f);
    EXPECT_EQ(label->lineCount(), 1);
    label->setText("00");
    // The size found for the long text is not kept: a short one goes back up to the maximum.
    EXPECT_EQ(label->shownFontSize(), 100);
}

// The listener changes the label it is told about and refreshes it in the middle of the
// announcement. That must neither announce again nor wait for the next refresh, and setting the
// same text once more is no change either.
TEST_F(TextTest, FilterGivenByAListenerAppliesAtOnce) {
    struct Shouting : TextFilter {
        std::string filter(const std::string& text) const override { return text + "!"; }
    } shouting;
    int announcements = 0;
    Label::anyChanged().add([&](Label& changed) {
        ++announcements;
        changed.setFilter(&shouting);
        changed.refresh();
    });
    label->setText("oi");
    EXPECT_EQ(label->shownText(), "oi!");
    // The filter alters what is shown and leaves the text that was set as it is.
    EXPECT_EQ(label->text(), "oi");
    label->setText("oi");
    label->refresh();
    EXPECT_EQ(announcements, 1);
}

} // namespace
