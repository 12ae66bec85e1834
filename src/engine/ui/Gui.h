#pragma once

#include "engine/math/Color.h"
#include "engine/math/Shapes.h"
#include "engine/math/Vec.h"
#include "engine/ui/TextStyle.h"

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// The part of `a` inside `b`; empty, at the nearest corner, when they miss.
Rect overlapOf(Rect a, Rect b);

/// How an immediate-mode control looks: its text and, when not clear, the panel behind it.
struct GuiStyle {
    float fontSize = 12;
    bool bold = false;
    Color textColor = Color::white();
    Color background = Color::clear();
    TextAlign align = TextAlign::Left;
    float padding = 3; ///< Around the text, on every side.
    /// A text longer than its width breaks between words onto more lines, and its control grows to hold them.
    bool wordWrap = false;

    /// The height a one-line control of this style takes when none is given.
    float lineHeight() const { return fontSize * 1.35f + 2 * padding; }
    /// A rough width of `text` on one line, which the automatic layout uses.
    float textWidth(std::string_view text) const;
    /// The height that `text` takes broken into lines of at most `width`, as the automatic layout reckons it.
    float wrappedHeight(std::string_view text, float width) const;
};

/// The styles the controls take when none is given.
struct GuiSkin {
    GuiStyle label;
    GuiStyle box;
    GuiStyle button;
    GuiStyle toggle;
    GuiStyle textField;

    static const GuiSkin& standard();
};

/// A pointer in the interface's pixels, y down from the top-left corner, with what it did this frame.
struct GuiInput {
    Vec2 pointer{-1, -1};
    bool pressed = false;
    bool released = false;
    float wheel = 0; ///< Notches, positive away from the player.
    std::string typed;
    int erased = 0; ///< Backspaces this frame.
};

/// Sizes of a control in a layout; 0 takes the layout's choice.
struct GuiSize {
    float width = 0;
    float height = 0;
};

/// A small image written pixel by pixel, row 0 at the bottom, drawn by `Gui::image` after `apply`.
class GuiImage {
public:
    GuiImage(int width, int height, Color fill = Color::clear());

    int width() const { return m_width; }
    int height() const { return m_height; }
    void setPixel(int x, int y, Color color);
    Color pixel(int x, int y) const;
    void fill(Color color);
    /// Takes a whole picture at once, row by row from the bottom; the count must be width × height.
    void setPixels(std::span<const Color> pixels);
    /// Pixels shown as squares when enlarged, not blended.
    bool pointFilter = false;
    /// Sends the pixels to the texture; until then the drawing shows the last applied ones.
    void apply();
    /// Counts the applies, so a drawer can tell a changed image.
    int version() const { return m_version; }
    const std::vector<Color>& pixels() const { return m_pixels; }

private:
    int m_width;
    int m_height;
    int m_version = 0;
    std::vector<Color> m_pixels;
};

/// One thing to draw, in screen pixels, y down. `clip` is the area it may show in.
struct GuiCommand {
    enum class Kind { Panel, Text, Image };
    Kind kind = Kind::Panel;
    Rect rect;
    Rect clip;
    Color color;
    std::string text;
    GuiStyle style;
    const GuiImage* image = nullptr;
};

/// An immediate-mode interface: each pass redraws every control from the caller's state, and a control's call answers
/// whether the player used it in this pass. Areas, rows and scroll views lay the controls out one after another.
///
///     gui.begin(screen, input);
///     gui.beginArea({10, 10, 290, 400}, &gui.skin().box);
///     gui.label("Title", title);
///     if (gui.button("Run", {0, 32})) run();
///     gui.endArea();
///     gui.end();
class Gui {
public:
    void begin(Vec2 screenSize, const GuiInput& input);
    void end();

    Vec2 screenSize() const { return m_screen; }
    const GuiSkin& skin() const { return GuiSkin::standard(); }
    /// Scales everything drawn after it about the screen's top-left corner; the pointer is read through it too.
    void setScale(float scale) { m_scale = scale; }
    float scale() const { return m_scale; }
    /// Controls drawn while disabled are greyed and answer nothing.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool enabled() const { return m_enabled; }

    void beginArea(Rect area, const GuiStyle* box = nullptr);
    void endArea();
    void beginHorizontal();
    void endHorizontal();
    void space(float pixels);

    void label(std::string_view text, const GuiStyle& style, GuiSize size = {});
    void label(std::string_view text, GuiSize size = {}) { label(text, skin().label, size); }
    bool button(std::string_view text, GuiSize size = {}) { return button(text, skin().button, size); }
    bool button(std::string_view text, const GuiStyle& style, GuiSize size = {});
    bool toggle(bool on, std::string_view text, GuiSize size = {});
    std::string textField(std::string_view text, GuiSize size = {});
    /// Where the content hangs is kept in `scroll` between passes; the wheel over the view moves it.
    void beginScrollView(Vec2& scroll, GuiSize size = {});
    void endScrollView();

    /// A rectangle of this size taken from the layout, for a drawing of one's own.
    Rect reserve(GuiSize size);
    /// Outside any layout, in the interface's pixels.
    void box(Rect rect, const GuiStyle& style);
    void image(Rect rect, const GuiImage& picture);

    /// Presses the button or toggle reading `text` in the next pass, as a click would; `pressFound` tells whether one
    /// was there and enabled.
    void press(std::string text);
    bool pressFound() const { return m_pressFound; }
    /// Texts of the buttons drawn in the last pass, enabled ones only.
    const std::vector<std::string>& buttons() const { return m_buttons; }

    const std::vector<GuiCommand>& commands() const { return m_commands; }

    static std::string clipboard();
    static void setClipboard(const std::string& text);

private:
    struct Group {
        Rect rect; ///< Content, unscrolled.
        bool horizontal = false;
        Vec2 cursor;      ///< Next control's top-left.
        float extent = 0; ///< Row height, or the widest control of a column.
        Rect clip;
        Vec2* scroll = nullptr;
        Rect view;
    };

    Rect place(GuiSize size, float naturalWidth, float naturalHeight);
    bool clicked(Rect rect, std::string_view text);
    void emit(GuiCommand::Kind kind, Rect rect, Color color, std::string_view text, const GuiStyle& style,
              const GuiImage* picture = nullptr);
    Rect screenRect(Rect rect) const;
    Rect currentClip() const;

    Vec2 m_screen;
    GuiInput m_input;
    Vec2 m_pointer;
    float m_scale = 1;
    bool m_enabled = true;
    std::vector<Group> m_groups;
    std::vector<GuiCommand> m_commands;
    std::vector<std::string> m_buttons;
    std::unordered_map<const Vec2*, float> m_contentHeights;
    int m_control = 0;
    int m_focus = -1;
    std::string m_press;
    bool m_pressPending = false;
    bool m_pressArmed = false;
    bool m_pressFound = false;
};

} // namespace engine
