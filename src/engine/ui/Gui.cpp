/*
 * Runs an immediate-mode interface: a control call takes a rectangle from the innermost group,
 * records draw commands and, if it is interactive, answers from this pass's input. `begin` clears
 * the previous pass, and `end` drops groups left open. The stack of groups carries the layout
 * cursor and the clip, so each opened group must be closed before its parent goes on. Focus,
 * content heights of scroll views and a requested press outlive the pass. Layout works in unscaled
 * units, while clips and the pointer are in screen pixels, so rectangles are scaled before they
 * are compared with either.
 */
#include "engine/ui/Gui.h"

#include "engine/Core.h"
#include "engine/platform/Device.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kAverageGlyphShare = 0.55f; // of the font size, for the automatic widths
constexpr float kBoldShare = 1.08f;
constexpr float kWheelPixels = 30;
constexpr float kDisabledAlpha = 0.45f;
constexpr float kToggleBox = 14;

GuiSkin makeStandard() {
    GuiSkin skin;
    skin.label.fontSize = 12;
    skin.box.background = Color(0.1f, 0.1f, 0.12f, 0.82f);
    skin.box.padding = 6;
    skin.button.background = Color(0.28f, 0.28f, 0.31f, 1);
    skin.button.align = TextAlign::Center;
    skin.toggle.padding = 2;
    skin.textField.background = Color(0.05f, 0.05f, 0.06f, 1);
    return skin;
}

} // namespace

Rect overlapOf(Rect a, Rect b) {
    const Vec2 low = maxEach(a.min(), b.min());
    // `high` may not fall below `low`, so a miss gives no size: spans 0 to 10 and 20 to 30 yield
    // 20 to 20.
    const Vec2 high = maxEach(low, minEach(a.max(), b.max()));
    return Rect::fromMinMax(low, high);
}

float GuiStyle::textWidth(std::string_view text) const {
    int glyphs = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so only the others count: a two-byte
    // "é" is one glyph.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++glyphs;
    // Ten glyphs at size 12 with padding 3 come to 10 × 12 × 0.55 + 6 = 72.
    return glyphs * fontSize * kAverageGlyphShare * (bold ? kBoldShare : 1) + 2 * padding;
}

float GuiStyle::wrappedHeight(std::string_view text, float width) const {
    const float room = std::max(width - 2 * padding, fontSize);
    const float space = textWidth(" ") - 2 * padding;
    int lines = 1;
    float line = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        const float word = textWidth(text.substr(at, end - at)) - 2 * padding;
        // Words are not split: one wider than the room gets a line to itself. The test on `line`
        // keeps a long first word from leaving an empty line above it.
        if (line > 0 && line + space + word > room) {
            ++lines;
            line = word;
        } else {
            line += (line > 0 ? space : 0) + word;
        }
        at = end + 1;
    }
    // `lineHeight` includes padding, which the block needs only once: at size 10 with padding 3,
    // three lines take 3 × 13.5 + 6 = 46.5.
    return lines * (lineHeight() - 2 * padding) + 2 * padding;
}

const GuiSkin& GuiSkin::standard() {
    static const GuiSkin skin = makeStandard();
    return skin;
}

// Sizes below 1 become 1, so an image has at least one pixel.
GuiImage::GuiImage(int width, int height, Color fill)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)),
      m_pixels(static_cast<size_t>(m_width) * m_height, fill) {}

void GuiImage::setPixel(int x, int y, Color color) {
    // Points outside are ignored, so a shape may be drawn across the edge.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    m_pixels[static_cast<size_t>(y) * m_width + x] = color;
}

Color GuiImage::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color::clear();
    return m_pixels[static_cast<size_t>(y) * m_width + x];
}

void GuiImage::fill(Color color) {
    std::fill(m_pixels.begin(), m_pixels.end(), color);
}

void GuiImage::setPixels(std::span<const Color> pixels) {
    if (pixels.size() != m_pixels.size()) {
        Log::warning("GuiImage: {} pixels given for {} x {}", pixels.size(), m_width, m_height);
        return;
    }
    std::copy(pixels.begin(), pixels.end(), m_pixels.begin());
}

void GuiImage::apply() {
    ++m_version;
}

void Gui::begin(Vec2 screenSize, const GuiInput& input) {
    m_screen = screenSize;
    m_input = input;
    m_pointer = input.pointer;
    m_scale = 1;
    m_enabled = true;
    m_groups.clear();
    m_commands.clear();
    m_buttons.clear();
    // Control numbers follow the order of calls, so a text field keeps its focus only while the
    // same number of buttons, toggles and fields comes before it.
    m_control = 0;
    // A press is armed only here, and `end` drops an armed one whether or not a control answered
    // it, so it lasts a single pass.
    m_pressArmed = m_pressPending;
    if (m_pressArmed) m_pressFound = false;
    if (input.pressed && m_focus >= 0) m_focus = -1; // a click elsewhere lets the field go; a click on it takes it back
}

void Gui::end() {
    if (!m_groups.empty()) Log::warning("Gui: {} layout groups left open", m_groups.size());
    m_groups.clear();
    if (m_pressArmed) m_pressPending = m_pressArmed = false;
}

Rect Gui::screenRect(Rect rect) const {
    return {rect.x * m_scale, rect.y * m_scale, rect.width * m_scale, rect.height * m_scale};
}

Rect Gui::currentClip() const {
    return m_groups.empty() ? Rect({}, m_screen) : m_groups.back().clip;
}

void Gui::emit(GuiCommand::Kind kind, Rect rect, Color color, std::string_view text, const GuiStyle& style,
               const GuiImage* picture) {
    const Rect clip = currentClip();
    const Rect onScreen = screenRect(rect);
    // A rectangle without width or height skips this test and is recorded wherever it lies.
    if (!onScreen.overlaps(clip) && onScreen.width > 0 && onScreen.height > 0) return;
    if (!m_enabled) color = color.withAlpha(color.a * kDisabledAlpha);
    GuiCommand command{kind, onScreen, clip, color, std::string(text), style, picture};
    // The command has its own copy of the style, so scaling it leaves the caller's style as it
    // was.
    command.style.fontSize *= m_scale;
    command.style.padding *= m_scale;
    m_commands.push_back(std::move(command));
}

void Gui::beginArea(Rect area, const GuiStyle* box) {
    if (box && box->background.a > 0) emit(GuiCommand::Kind::Panel, area, box->background, {}, *box);
    const float padding = box ? box->padding : 0;
    const Rect inner(area.x + padding, area.y + padding, std::max(area.width - 2 * padding, 0.0f),
                     std::max(area.height - 2 * padding, 0.0f));
    Group group;
    group.rect = inner;
    group.cursor = inner.min();
    // The clip is the whole area, not the part inside the padding, and is cut by the current one
    // so that a nested area stays within its parent.
    group.clip = overlapOf(currentClip(), screenRect(area));
    m_groups.push_back(group);
}

void Gui::endArea() {
    if (!m_groups.empty()) m_groups.pop_back();
}

void Gui::beginHorizontal() {
    const Rect row = place({}, 0, 0); // only to learn where the row starts and how wide it may be
    Group group;
    group.horizontal = true;
    group.rect = Rect(row.x, row.y, row.width, 0);
    group.cursor = row.min();
    group.clip = currentClip();
    m_groups.push_back(group);
}

void Gui::endHorizontal() {
    if (m_groups.empty() || !m_groups.back().horizontal) return;
    const Group row = m_groups.back();
    m_groups.pop_back();
    // The row's height is known only now: controls 20 and 32 high move the enclosing column down
    // by 32.
    place({row.rect.width, row.extent}, row.rect.width, row.extent);
}

void Gui::space(float pixels) {
    if (m_groups.empty()) return;
    Group& group = m_groups.back();
    if (group.horizontal)
        group.cursor.x += pixels;
    else
        group.cursor.y += pixels;
}

// A given size wins over the natural one. In a row, a control takes its natural width and moves
// the cursor right; in a column, it takes the width that is left and moves the cursor down.
// Outside any group it sits at the origin and nothing advances.
Rect Gui::place(GuiSize size, float naturalWidth, float naturalHeight) {
    if (m_groups.empty()) {
        const Rect rect(0, 0, size.width > 0 ? size.width : naturalWidth,
                        size.height > 0 ? size.height : naturalHeight);
        return rect;
    }
    Group& group = m_groups.back();
    const float height = size.height > 0 ? size.height : naturalHeight;
    if (group.horizontal) {
        const float width = size.width > 0 ? size.width : naturalWidth;
        const Rect rect(group.cursor, {width, height});
        group.cursor.x += width;
        group.extent = std::max(group.extent, height);
        return rect;
    }
    const float width = size.width > 0 ? size.width : group.rect.xMax() - group.cursor.x;
    const Rect rect(group.cursor, {std::max(width, 0.0f), height});
    group.cursor.y += height;
    group.extent = std::max(group.extent, width);
    return rect;
}

bool Gui::clicked(Rect rect, std::string_view text) {
    if (!m_enabled) return false;
    m_buttons.emplace_back(text);
    // The first enabled control with this text answers the requested press. The pointer and the
    // clip are not consulted, so it works for one scrolled out of view too.
    if (m_pressArmed && !m_pressFound && text == m_press) {
        m_pressFound = true;
        return true;
    }
    const Rect shown = screenRect(rect);
    // The clip is tested as well, because a control scrolled out of its view still has a rectangle
    // that the pointer may be over.
    return m_input.released && shown.contains(m_pointer) && currentClip().contains(m_pointer);
}

void Gui::label(std::string_view text, const GuiStyle& style, GuiSize size) {
    float height = style.lineHeight();
    if (style.wordWrap && size.height <= 0) {
        const bool row = !m_groups.empty() && m_groups.back().horizontal;
        // Wrapping needs a known width: the one given, or what is left of the column. In a row or
        // outside any group an unsized label has neither and keeps the height of one line.
        const float width = size.width > 0            ? size.width
                            : m_groups.empty() || row ? 0
                                                      : m_groups.back().rect.xMax() - m_groups.back().cursor.x;
        if (width > 0) height = style.wrappedHeight(text, width);
    }
    const Rect rect = place(size, style.textWidth(text), height);
    if (style.background.a > 0) emit(GuiCommand::Kind::Panel, rect, style.background, {}, style);
    emit(GuiCommand::Kind::Text, rect, style.textColor, text, style);
}

bool Gui::button(std::string_view text, const GuiStyle& style, GuiSize size) {
    ++m_control;
    const Rect rect = place(size, style.textWidth(text) + 2 * style.padding, style.lineHeight());
    emit(GuiCommand::Kind::Panel, rect, style.background, {}, style);
    emit(GuiCommand::Kind::Text, rect, style.textColor, text, style);
    return clicked(rect, text);
}

bool Gui::toggle(bool on, std::string_view text, GuiSize size) {
    ++m_control;
    const GuiStyle& style = skin().toggle;
    const Rect rect = place(size, style.textWidth(text) + kToggleBox, std::max(style.lineHeight(), kToggleBox));
    // Centres the box on the line: the standard style's line is 12 × 1.35 + 4 = 20.2 high, so the
    // box starts 3.1 below its top.
    const Rect mark(rect.x, rect.y + (rect.height - kToggleBox) / 2, kToggleBox, kToggleBox);
    emit(GuiCommand::Kind::Panel, mark, skin().button.background, {}, style);
    if (on)
        emit(GuiCommand::Kind::Panel, Rect(mark.x + 3, mark.y + 3, kToggleBox - 6, kToggleBox - 6),
             Color(1, 0.58f, 0, 1), {}, style);
    emit(GuiCommand::Kind::Text, Rect(rect.x + kToggleBox, rect.y, rect.width - kToggleBox, rect.height),
         style.textColor, text, style);
    // The new state is only returned, so the caller must store it and pass it as `on` in the next
    // pass.
    return clicked(rect, text) ? !on : on;
}

std::string Gui::textField(std::string_view text, GuiSize size) {
    const int id = ++m_control;
    const GuiStyle& style = skin().textField;
    const Rect rect = place(size, std::max(style.textWidth(text), 60.0f), style.lineHeight());
    std::string value(text);
    if (m_enabled && m_input.pressed && screenRect(rect).contains(m_pointer) && currentClip().contains(m_pointer))
        m_focus = id;
    if (!m_enabled && m_focus == id) m_focus = -1;
    if (m_focus == id) {
        // Erasing comes before typing, so backspaces take from the old text and not from what was
        // typed in the same pass.
        for (int erase = 0; erase < m_input.erased && !value.empty(); ++erase) {
            // Steps back over continuation bytes, so a backspace removes a whole UTF-8 character:
            // in "aé", three bytes long, `cut` goes from 2 to 1 and "a" remains.
            size_t cut = value.size() - 1;
            while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
            value.erase(cut);
        }
        value += m_input.typed;
    }
    emit(GuiCommand::Kind::Panel, rect, style.background, {}, style);
    // The bar that marks the focus is only drawn; the returned value does not contain it.
    emit(GuiCommand::Kind::Text, rect, style.textColor, m_focus == id ? value + "|" : value, style);
    return value;
}

// The address of `scroll` identifies the view between passes, so the caller must pass the same
// variable each time, one for each view.
void Gui::beginScrollView(Vec2& scroll, GuiSize size) {
    const float height = size.height > 0    ? size.height
                         : m_groups.empty() ? m_screen.y
                                            : m_groups.back().rect.yMax() - m_groups.back().cursor.y;
    const Rect view = place({size.width, std::max(height, 0.0f)}, 0, std::max(height, 0.0f));
    Group group;
    group.view = view;
    group.clip = overlapOf(currentClip(), screenRect(view));
    group.scroll = &scroll;
    if (m_input.wheel != 0 && group.clip.contains(m_pointer)) scroll.y -= m_input.wheel * kWheelPixels;
    const auto known = m_contentHeights.find(&scroll);
    // Content 500 high in a view of 200 scrolls by at most 300, and content shorter than the view
    // stays at 0. In a view's first pass the height is unknown and only `endScrollView` applies
    // this limit.
    if (known != m_contentHeights.end()) scroll.y = std::min(scroll.y, std::max(known->second - view.height, 0.0f));
    scroll.y = std::max(scroll.y, 0.0f);
    // The content starts above the view by the scrolled distance: a view at 100 scrolled by 30
    // starts it at 70, and the clip hides what sticks out.
    group.rect = Rect(view.x, view.y - scroll.y, view.width, 0);
    group.cursor = group.rect.min();
    m_groups.push_back(group);
}

void Gui::endScrollView() {
    if (m_groups.empty() || !m_groups.back().scroll) return;
    const Group group = m_groups.back();
    m_groups.pop_back();
    // Both values were shifted by the same scroll, so their difference is the content's full
    // height.
    const float content = group.cursor.y - group.rect.y;
    m_contentHeights[group.scroll] = content; // the wheel of the next pass stops at the end
    group.scroll->y = std::min(group.scroll->y, std::max(content - group.view.height, 0.0f));
}

Rect Gui::reserve(GuiSize size) {
    return place(size, size.width, size.height);
}

void Gui::box(Rect rect, const GuiStyle& style) {
    emit(GuiCommand::Kind::Panel, rect, style.background, {}, style);
}

// The command keeps a pointer to the picture, not a copy, so the picture must outlive the drawing
// of this pass's commands.
void Gui::image(Rect rect, const GuiImage& picture) {
    emit(GuiCommand::Kind::Image, rect, Color::white(), {}, skin().label, &picture);
}

void Gui::press(std::string text) {
    m_press = std::move(text);
    m_pressPending = true;
    // Reset at once, so `pressFound` does not go on reporting the result of an earlier press.
    m_pressFound = false;
}

std::string Gui::clipboard() {
    return Device::current().clipboard();
}

void Gui::setClipboard(const std::string& text) {
    Device::current().setClipboard(text);
}

} // namespace engine
