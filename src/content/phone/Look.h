#pragma once

#include "engine/Prelude.h"
#include "engine/ui/Ui.h"

namespace content::phone {

// The look that the phone's own apps share. Rectangles are from the parent's top-left corner, with y down.

constexpr float kWidth = 520;
constexpr float kMargin = 26;
constexpr float kInner = kWidth - 2 * kMargin;
constexpr float kBackBarHeight = 56;

constexpr Color kBackground = Color::hex(0x0F1116);
constexpr Color kCard = Color::hex(0x1B1E26);
constexpr Color kRaised = Color::hex(0x2A2E39);
constexpr Color kText = Color::hex(0xF2F3F5);
constexpr Color kFaint = Color::hex(0x939AA8);
constexpr Color kGreen{0.18f, 0.78f, 0.42f, 1};
constexpr Color kBlue{0.18f, 0.55f, 0.92f, 1};
constexpr Color kRed = Color::hex(0xF2665E);

Asset<Font> font();
Asset<Sprite> art(std::string_view name);

Ref<Picture> box(const SceneEntity* parent, std::string name, Rect area, Color color = kCard, int radius = 20);
Ref<Picture> image(const SceneEntity* parent, std::string name, Rect area, std::string_view artName,
                   Color color = Color::white());
/// One line, which shrinks to fit.
Ref<Label> line(const SceneEntity* parent, std::string name, Rect area, std::string_view words, float size,
                Color color = kText, TextAlign align = TextAlign::Left);
/// The same, wrapped.
Ref<Label> paragraph(const SceneEntity* parent, std::string name, Rect area, std::string_view words, float size,
                     Color color = kFaint, TextAlign align = TextAlign::Top);
Ref<Label> title(const SceneEntity* screen, std::string_view words);
/// A track with its fill, which is returned.
Ref<Picture> progressBar(const SceneEntity* parent, Rect area);

struct Pill {
    Ref<Button> button;
    Ref<Picture> face;
    Ref<Label> label;
};

Pill pill(const SceneEntity* parent, std::string name, Rect area, std::string_view words, Color color,
          Color ink = Color::white());

} // namespace content::phone
