/*
 * Edits one line of text held as decoded characters, so that the caret counts characters and not
 * bytes. One field at a time has the focus, kept in s_focused, and focus and unfocus switch the
 * keyboard's typing mode along with it. While focused, onUpdate applies the frame's keys,
 * refreshes the label, raises the events and lastly places the caret from the label's glyphs. Long
 * text is moved by shifting the label's margins.
 */
#include "engine/ui/TextField.h"

#include "engine/Core.h"
#include "engine/core/Text.h"
#include "engine/input/Keyboard.h"
#include "engine/platform/Device.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/Ui.h"

namespace engine {
namespace {

constexpr float kBlinkSeconds = 1;
constexpr Vec2 kCaretEms{0.06f, 1.15f};

Static<Ref<TextField>> s_focused;

} // namespace

bool TextField::anyFocused() {
    return bool(*s_focused);
}

bool TextField::focused() const {
    return *s_focused == this;
}

std::string TextField::text() const {
    return text::encode(m_text);
}

void TextField::setText(std::string_view text) {
    const std::u32string before = m_text;
    setTextSilently(text);
    if (m_text != before) changed.raise(this->text());
}

void TextField::setTextSilently(std::string_view text) {
    // Checked before the text changes: a caret at the end stays at the end, and another is held
    // within the new text.
    const bool caretAtEnd = m_caret == m_text.size();
    m_text = text::decode(text);
    std::erase_if(m_text, &text::isControl);
    m_caret = caretAtEnd ? m_text.size() : std::min(m_caret, m_text.size());
    showText();
}

void TextField::setLabel(Ref<Label> label) {
    m_label = label;
    if (!label) return;
    label->setMarkup(false);
    label->setWrap(false);
    label->setOverflow(TextOverflow::Spill);
    showText();
}

void TextField::setPlaceholder(Ref<Graphic> placeholder) {
    m_placeholder = placeholder;
    showText();
}

void TextField::setCaret(int index) {
    m_caret = std::size_t(std::clamp(index, 0, int(m_text.size())));
    m_blinkSeconds = 0;
}

void TextField::focus() {
    if (focused() || !usable()) return;
    // The other field lets go first, since its unfocus clears s_focused and ends the typing mode.
    if (*s_focused) s_focused->unfocus();
    s_focused = this;
    // Needed to keep the focus: onUpdate gives it up when another object is selected.
    Pointers::select(object());
    Keyboard::setTyping(true);
    setCaret(int(m_text.size()));
}

void TextField::unfocus() {
    if (!focused()) return;
    // Cleared before the event is raised, so a handler that calls unfocus again changes nothing.
    s_focused = nullptr;
    Keyboard::setTyping(false);
    if (m_caretBar) m_caretBar->setEnabled(false);
    editingEnded.raise(text());
}

void TextField::onPress(PointerEvent& event) {
    Control::onPress(event);
    if (!event.primary()) return;
    focus();
    const auto point = m_label ? m_label->uiRect()->fromScreen(event.position) : std::nullopt;
    if (!point) return;
    const std::vector<float> stops = caretStops();
    setCaret(int(std::ranges::min_element(stops, {}, [&](float x) { return std::abs(x - point->x); }) - stops.begin()));
}

bool TextField::allows(char32_t character) const {
    if (text::isControl(character) || (characterLimit > 0 && int(m_text.size()) >= characterLimit)) return false;
    if (accepts == Accepts::Anything) return true;
    if (accepts == Accepts::LettersAndDigits) return text::isLetterOrDigit(character);
    // Nothing may go before a leading minus.
    if (m_caret == 0 && m_text.starts_with(U'-')) return false;
    if (character == U'-') return m_caret == 0;
    if (character == U'.' || character == U',')
        return accepts == Accepts::Decimal && m_text.find_first_of(U".,") == std::u32string::npos;
    return character >= U'0' && character <= U'9';
}

// Each character is judged by the text and caret that the one before it left, so pasting 1-2 into
// an empty Integer field gives 12.
void TextField::insert(std::string_view typed) {
    for (const char32_t character : text::decode(typed)) {
        if (!allows(character)) continue;
        m_text.insert(m_caret, 1, character);
        setCaret(caret() + 1);
    }
}

void TextField::readKeys() {
    insert(Keyboard::typedText());
    if (Keyboard::ctrlHeld() && Keyboard::pressed(Key::V)) insert(Device::current().clipboard());
    if (Keyboard::repeated(Key::Backspace) && m_caret > 0) m_text.erase(--m_caret, 1);
    // With the caret at the end this erases nothing.
    if (Keyboard::repeated(Key::Delete)) m_text.erase(m_caret, 1);
    if (Keyboard::repeated(Key::Left)) setCaret(caret() - 1);
    if (Keyboard::repeated(Key::Right)) setCaret(caret() + 1);
    if (Keyboard::pressed(Key::Home)) setCaret(0);
    if (Keyboard::pressed(Key::End)) setCaret(int(m_text.size()));
}

void TextField::onUpdate() {
    if (!focused()) return;
    if (Pointers::selected() != object() || !usable() || Keyboard::pressed(Key::Escape)) return unfocus();
    const std::u32string before = m_text;
    readKeys();
    if (m_text != before) {
        showText();
        changed.raise(text());
    }
    if (Keyboard::pressed(Key::Enter) || Keyboard::pressed(Key::KeypadEnter)) {
        submitted.raise(text());
        return unfocus();
    }
    // A handler of changed may have taken the focus away.
    if (focused()) showCaret();
}

void TextField::onDisable() {
    unfocus();
    Control::onDisable();
}

void TextField::showText() {
    if (m_placeholder) m_placeholder->setEnabled(m_text.empty());
    if (!m_label) return;
    m_label->setText(text());
    slideText(0);
}

/// Where the caret stands before each character and after the last, in the label's space.
std::vector<float> TextField::caretStops() const {
    const std::vector<PlacedGlyph> glyphs = m_label->glyphs();
    // Without glyphs the one stop lies where the alignment puts an empty line within the margins.
    if (glyphs.empty()) {
        const float across = alignmentOf(m_label->style().align).x;
        return {pointIn(m_label->margins().shrink(m_label->rect()), {across, 0}).x};
    }
    std::vector<float> stops;
    for (const PlacedGlyph& glyph : glyphs) stops.push_back(glyph.pen.x);
    stops.push_back(stops.back() + glyphs.back().character.glyph.advance * glyphs.back().size);
    return stops;
}

void TextField::slideText(float slide) {
    Insets margins = m_label->margins();
    // Both margins shift by the same amount, which moves the text and keeps the width it has.
    // Applying only the difference from the present slide preserves the margins that the label was
    // given.
    margins.left -= slide - m_slide;
    margins.right += slide - m_slide;
    m_label->setMargins(margins);
    m_slide = slide;
}

void TextField::showCaret() {
    if (!m_label) return;
    const std::vector<float> stops = caretStops();
    // The stops include the present slide; adding it back gives the caret's place in unmoved text.
    const float unslid = stops[std::min(m_caret, stops.size() - 1)] + m_slide;
    const Rect view = m_label->rect();
    // Moves the text just enough to keep the caret in view. In a view from 0 to 200, a caret at
    // 250 turns a slide of 0 into 50, and going back to 240 leaves it at 50.
    slideText(math::clamp(m_slide, unslid - view.xMax(), unslid - view.x));

    if (!m_caretBar) m_caretBar = ui::panel(m_label, "Caret", {}, m_label->color());
    const Vec2 position(unslid - m_slide - view.center().x, 0);
    m_caretBar->uiRect()->place(Placement::centered(position, kCaretEms * m_label->shownFontSize()));
    // Shown for the first half of each blink; setCaret restarts the count, so that a moved caret
    // is visible at once.
    m_caretBar->setEnabled(math::repeat(m_blinkSeconds, kBlinkSeconds) < kBlinkSeconds / 2);
    m_blinkSeconds += Time::unscaledDelta();
}

} // namespace engine
