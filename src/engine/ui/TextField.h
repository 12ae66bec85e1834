#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Control.h"

#include <string>
#include <string_view>

namespace engine {

class Label;

/// One line of typed text. It has the keyboard from a press on it until Enter, Escape or a press elsewhere.
/// Its label should be left-aligned, inside a `RectClip`: a long text slides to keep the caret in view.
class TextField : public Control {
public:
    enum class Accepts { Anything, Integer, Decimal, LettersAndDigits };

    Accepts accepts = Accepts::Anything;
    int characterLimit = 0; ///< 0 is no limit.

    Event<const std::string&> changed;
    Event<const std::string&> submitted;    ///< Enter.
    Event<const std::string&> editingEnded; ///< However it lost the keyboard.

    /// Whether any field has the keyboard, so that keys must not drive the game.
    static bool anyFocused();

    std::string text() const;
    void setText(std::string_view text);
    void setTextSilently(std::string_view text);

    Ref<Label> label() const { return m_label; }
    void setLabel(Ref<Label> label);
    /// Shown while the text is empty.
    Ref<Graphic> placeholder() const { return m_placeholder; }
    void setPlaceholder(Ref<Graphic> placeholder);

    /// The caret is drawn on this graphic, a child of the label; one is made there when none is given.
    void setCaretBar(Ref<Graphic> bar) { m_caretBar = std::move(bar); }

    bool focused() const;
    void focus();
    void unfocus();
    /// In characters.
    int caret() const { return int(m_caret); }
    void setCaret(int index);

    void onPress(PointerEvent& event) override;
    void onUpdate();
    void onDisable();

private:
    bool allows(char32_t character) const;
    void insert(std::string_view typed);
    void readKeys();
    void showText();
    void showCaret();
    std::vector<float> caretStops() const;
    void slideText(float slide);

    std::u32string m_text;
    std::size_t m_caret = 0;
    Ref<Label> m_label;
    Ref<Graphic> m_placeholder;
    Ref<Graphic> m_caretBar;
    float m_blinkSeconds = 0;
    float m_slide = 0; ///< How far the text is moved to the left.
};

} // namespace engine
