#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/TextStyle.h"
#include "engine/ui/text/TextLayout.h"

#include <string>
#include <string_view>

namespace engine {

/// Turns a label's own text into the one shown.
class TextFilter {
public:
    virtual ~TextFilter() = default;
    virtual std::string filter(const std::string& text) const = 0;
};

/// Lengths are in ems.
struct TextShadow {
    Color color{0, 0, 0, 0};
    Vec2 offset{0.04f, -0.04f};
    float spread = 0;
    float blur = 0.02f;

    bool operator==(const TextShadow&) const = default;
};

/// Text, sharp at any size. Setting what it already has costs nothing.
class Label : public Graphic, public LayoutSource {
public:
    /// Raised after any label has worked out a new shown text, before it is measured or drawn. A listener that gives
    /// the label a filter sees it applied at once.
    static Event<Label&>& anyChanged();

    /// As it was set, unfiltered.
    const std::string& text() const { return m_text; }
    void setText(std::string_view text);
    /// Filtered and without markup: what the player reads.
    std::string shownText();

    /// Not owned: it must outlive the label.
    const TextFilter* filter() const { return m_filter; }
    void setFilter(const TextFilter* filter) { changeText(m_filter, filter); }
    /// Has the text go through its filter again.
    void markTextChanged();
    /// Works out the shown text now if it is out of date. Measuring and drawing do so by themselves.
    void refresh();

    Asset<Font> font() const { return m_font ? m_font : Font::standard(); }
    /// Null means the standard font.
    void setFont(Asset<Font> font) { changeText(m_font, font); }

    const TextStyle& style() const { return m_style; }
    void setStyle(const TextStyle& style) { changeText(m_style, style); }
    float fontSize() const { return m_style.size; }
    void setFontSize(float size) { changeText(m_style.size, size); }
    void setAlign(TextAlign align) { changeText(m_style.align, align); }
    void setOverflow(TextOverflow overflow) { changeText(m_style.overflow, overflow); }
    void setWrap(bool wrap) { changeText(m_style.wrap, wrap); }
    void setBold(bool bold) { changeText(m_style.bold, bold); }
    void setItalic(bool italic) { changeText(m_style.italic, italic); }
    void setUpperCase(bool upper) { changeText(m_style.upperCase, upper); }
    void setMarkup(bool markup) { changeText(m_style.markup, markup); }
    void setAutoSize(bool automatic) { changeText(m_style.autoSize, automatic); }
    /// Also turns auto-size on.
    void setAutoSize(float minSize, float maxSize);
    /// In hundredths of an em.
    void setLetterSpacing(float spacing) { changeText(m_style.letterSpacing, spacing); }
    void setLineSpacing(float spacing) { changeText(m_style.lineSpacing, spacing); }
    void setParagraphSpacing(float spacing) { changeText(m_style.paragraphSpacing, spacing); }

    Insets margins() const { return m_margins; }
    void setMargins(Insets margins) { change(m_margins, margins); }

    /// `width` runs 0..1: 0.1 is a hairline and 0.3 is heavy.
    void setOutline(float width, Color color);
    float outlineWidth() const { return m_outlineWidth; }
    Color outlineColor() const { return m_outlineColor; }
    void setShadow(const TextShadow& shadow) { change(m_shadow, shadow); }

    /// The room it asks for, margins included: unwrapped; wrapped at its present width.
    float preferredWidth();
    float preferredHeight();
    /// The same for a given width, and for another text in this label's style.
    Vec2 preferredSize(float width);
    Vec2 measure(const std::string& text, float width = math::kInfinity) const;
    /// The size in use, which auto-size may have lowered.
    float shownFontSize();
    int lineCount();
    /// Where the glyphs go, with the pens in the label's own space.
    std::vector<PlacedGlyph> glyphs();

    LayoutSize layoutSize(int axis) override;

protected:
    void buildMesh(UiMesh& mesh) override;
    void checkForChanges() override;

private:
    template <class T> void changeText(T& field, const T& value) {
        if (field == value) return;
        field = value;
        markTextChanged();
    }
    std::string filtered(const std::string& text) const;
    Rect textArea() const { return m_margins.shrink(rect()); }

    std::string m_text;
    const TextFilter* m_filter = nullptr;
    Asset<Font> m_font;
    TextStyle m_style;
    Insets m_margins;
    float m_outlineWidth = 0;
    Color m_outlineColor{0, 0, 0, 1};
    TextShadow m_shadow;

    TextLayout m_layout;
    int m_atlasGeneration = 0;
    bool m_textChanged = true;
    bool m_announcing = false;
};

} // namespace engine
