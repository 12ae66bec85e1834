/*
 * Keeps a label's text and style, shapes them lazily, and turns the placed glyphs into a mesh.
 * Setters that affect shaping only mark the text as changed; `refresh` later filters and lays it
 * out, and the measuring and drawing methods call it before they read the shared `m_layout`.
 * `buildMesh` then draws the same glyphs once for each visible layer, from back to front.
 */
#include "engine/ui/Label.h"

#include "engine/core/Log.h"
#include "engine/core/Static.h"
#include "engine/ui/text/GlyphAtlas.h"

namespace engine {
namespace {

constexpr float kItalicSlant = 0.22f;
/// How far an outline of width 1 would reach beyond the glyph.
constexpr float kOutlineEms = 0.25f;
/// The lowest field value that still leaves room for a smooth edge.
constexpr float kWidestEdge = 0.14f;

Static<Event<Label&>> s_anyChanged;

/// One copy of all the glyphs: the shadow, the outline or the face.
struct Layer {
    Color color;
    // Layers without this keep their own colour but still take the tag's alpha, so a faded word
    // has an equally faded shadow.
    bool takesTagColors = false;
    Vec2 offset;
    float spread = 0;
    float blur = 0;
};

void addGlyph(UiMesh& mesh, const PlacedGlyph& placed, const Layer& layer) {
    const GlyphAtlas::Entry entry = GlyphAtlas::shared().find(placed.character.glyph);
    if (entry.area.width == 0) return;
    Color color = layer.color;
    if (placed.character.color) {
        const Color tagged = *placed.character.color;
        color = (layer.takesTagColors ? tagged : color).withAlpha(color.a * tagged.a);
    }
    mesh.addRect(entry.area, color, entry.uv);
    // These are the corners just added by `addRect`, still in ems. The slant needs y measured from
    // the pen, so it comes before the scaling and the move.
    for (UiVertex& vertex : std::span(mesh.vertices).last(4)) {
        if (placed.character.italic) vertex.position.x += vertex.position.y * kItalicSlant;
        vertex.position = placed.pen + (vertex.position + layer.offset) * placed.size;
        // A lower threshold lets the shape reach further out from its edge at 0.5. The floor caps
        // the effect, so spread beyond 0.36 / `kFieldPerEm` ems adds nothing.
        vertex.glyphEdge = std::max(kWidestEdge, 0.5f - layer.spread * GlyphAtlas::kFieldPerEm);
        vertex.glyphBlur = layer.blur * GlyphAtlas::kFieldPerEm;
    }
}

} // namespace

Event<Label&>& Label::anyChanged() {
    return *s_anyChanged;
}

void Label::setText(std::string_view text) {
    if (text == m_text) return;
    m_text = text;
    markTextChanged();
}

void Label::setAutoSize(float minSize, float maxSize) {
    changeText(m_style.minSize, minSize);
    changeText(m_style.maxSize, maxSize);
    setAutoSize(true);
}

void Label::setOutline(float width, Color color) {
    // The outline alters the mesh but not the layout, so the text is not marked for shaping.
    change(m_outlineWidth, width);
    change(m_outlineColor, color);
}

void Label::markTextChanged() {
    m_textChanged = true;
    markChanged();
}

std::string Label::filtered(const std::string& text) const {
    std::string shown = text;
    // `shown` already holds the unfiltered text, which stays in place if the filter throws.
    if (m_filter) guarded("a text filter", [&] { shown = m_filter->filter(text); });
    return shown;
}

void Label::refresh() {
    const auto shape = [&] {
        // The flag is cleared before the work, so a change made by a listener sets it again and
        // the second `shape` call picks it up.
        if (std::exchange(m_textChanged, false)) m_layout.setText(filtered(m_text), *font(), m_style);
    };
    if (!m_textChanged) return;
    shape();
    // A listener may read the label and land here again. That inner call shapes the text but does
    // not announce it, which would otherwise recurse.
    if (std::exchange(m_announcing, true)) return;
    anyChanged().raise(*this);
    m_announcing = false;
    shape();
}

std::string Label::shownText() {
    refresh();
    return m_layout.plainText();
}

Vec2 Label::preferredSize(float width) {
    refresh();
    // `width` includes the margins: at 200 with 8 on each side, the text wraps at 184 and 16 is
    // added back to the result.
    return m_layout.measure(width - m_margins.total().x) + m_margins.total();
}

float Label::preferredWidth() {
    return preferredSize(math::kInfinity).x;
}

float Label::preferredHeight() {
    return preferredSize(rect().width).y;
}

Vec2 Label::measure(const std::string& text, float width) const {
    // A layout of its own leaves the label's shown text untouched and raises no event.
    TextLayout layout;
    layout.setText(filtered(text), *font(), m_style);
    return layout.measure(width - m_margins.total().x) + m_margins.total();
}

float Label::shownFontSize() {
    refresh();
    return m_layout.sizeFor(textArea().size());
}

int Label::lineCount() {
    refresh();
    return m_layout.lineCount(textArea().size());
}

std::vector<PlacedGlyph> Label::glyphs() {
    refresh();
    const Rect area = textArea();
    std::vector<PlacedGlyph> placed = m_layout.place(area.size());
    // The layout places pens relative to the top left corner of the text area, and y grows
    // upwards.
    for (PlacedGlyph& glyph : placed) glyph.pen += Vec2(area.x, area.yMax());
    return placed;
}

LayoutSize Label::layoutSize(int axis) {
    return {0, axis == 0 ? preferredWidth() : preferredHeight()};
}

void Label::checkForChanges() {
    refresh();
    change(m_atlasGeneration, GlyphAtlas::shared().generation());
}

void Label::buildMesh(UiMesh& mesh) {
    const std::vector<PlacedGlyph> placed = glyphs();
    const auto addLayer = [&](const Layer& layer) {
        for (const PlacedGlyph& glyph : placed) addGlyph(mesh, glyph, layer);
    };
    const auto faded = [&](Color layerColor) { return layerColor.withAlpha(layerColor.a * color().a); };
    const float outline = m_outlineWidth * kOutlineEms;
    // The outline's reach is added to the spread, so the shadow shows around the outlined shape
    // and not just the bare glyph.
    if (m_shadow.color.a > 0)
        addLayer({faded(m_shadow.color), false, m_shadow.offset, outline + m_shadow.spread, m_shadow.blur});
    if (outline > 0) addLayer({.color = faded(m_outlineColor), .spread = outline});
    addLayer({.color = color(), .takesTagColors = true});
}

} // namespace engine
