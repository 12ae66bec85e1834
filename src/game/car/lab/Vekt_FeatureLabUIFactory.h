#pragma once

#include "engine/Prelude.h"
#include "engine/ui/TextStyle.h"

#include <string>
#include <string_view>

namespace engine {
class Button;
class Label;
class Picture;
class ScrollView;
class Slider;
class StackLayout;
class TextField;
class Toggle;
class UiRect;
} // namespace engine

/// Builds the tuning lab's interface in code, one control at a time, in one small palette. Every object is on the
/// interface layer and takes its parent's frame.
class Vekt_FeatureLabUIFactory {
public:
    enum class FontStyle { Normal, Bold };

    static inline const Color Accent{1, 0.478f, 0, 1};
    static inline const Color PanelBg{0.04f, 0.045f, 0.06f, 0.9f};
    static inline const Color RowBg{1, 1, 1, 0.035f};
    static inline const Color CardBg{0, 0, 0, 0.38f};
    static inline const Color TextMain{0.92f, 0.92f, 0.95f, 1};
    static inline const Color TextDim{0.62f, 0.64f, 0.7f, 1};

    /// An empty rectangle, as the toolkit makes one: centred, 100 × 100.
    static Ref<UiRect> Rect(std::string name, const SceneEntity* parent);
    static void Fill(const Ref<UiRect>& rt);
    static void SetAnchors(const Ref<UiRect>& rt, Vec2 min, Vec2 max, Vec2 offsetMin, Vec2 offsetMax);
    /// Children as wide as the column; their heights set by it only when asked.
    static Ref<StackLayout> VLayout(const Ref<UiRect>& rt, float spacing, int padding, bool childControlHeight);
    /// A flat colour that stops pointers.
    static Ref<Picture> Panel(std::string name, const SceneEntity* parent, Color color);
    /// Wraps its words, and lets pointers through to what lies under it.
    static Ref<Label> Text(std::string name, const SceneEntity* parent, std::string_view text, float size, Color color,
                           TextAlign align, FontStyle style);
    static Ref<Button> TextButton(std::string name, const SceneEntity* parent, std::string_view label, Color bg,
                                  Color textColor, float textSize);
    static Ref<TextField> Field(std::string name, const SceneEntity* parent, std::string_view placeholder);
    /// Vertical only, clamped at the ends; `content` grows with its rows.
    static Ref<ScrollView> Scroll(std::string name, const SceneEntity* parent, Ref<UiRect>& content);
    /// Left to right; the caller sets its range.
    static Ref<Slider> HSlider(std::string name, const SceneEntity* parent);
    /// An on/off switch drawn as a knob sliding on a track.
    static Ref<Toggle> Pill(std::string name, const SceneEntity* parent);
    /// The toolkit's controls are worked by pointers only, so no key or pad can move between them: nothing to switch.
    template <class T> static Ref<T> NoNavigation(Ref<T> selectable) { return selectable; }
};
