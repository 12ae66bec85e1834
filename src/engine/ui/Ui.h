#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiGroup.h"

namespace engine {

class Dropdown;
class ScrollView;
class Slider;
class TextField;
class Toggle;

/// Adds layout, pointer events and canvas drawing to the loop, and sprites and fonts to the resources.
void installUi();

/// A widget a line. The parent is an object or any of its components; new objects are on the interface layer.
///
///     auto screen = ui::overlay("Pause", 300);
///     auto card = ui::panel(screen, "Card", Placement::centered({}, {900, 600}), Color::hex(0x1E1B18), 24);
///     ui::label(card, "Title", Placement::topLeft(40, 30, 820, 80), "PAUSA", 64);
///     ui::button(card, "Back", Placement::topLeft(40, 470, 820, 90), "VOLTAR", orange, {this, &Pause::close});
namespace ui {

constexpr int kLayer = 5;
constexpr Vec2 kReferenceSize{2200, 1080};

/// A canvas over the screen, scaled by width and height alike unless told otherwise.
Ref<Canvas> overlay(std::string name, int sortOrder = 0, CanvasScaling scaling = CanvasScaling::blend(kReferenceSize),
                    const SceneEntity* parent = nullptr);
/// A canvas in the world, on its parent's layer; its units are millimetres unless told otherwise.
Ref<Canvas> worldCanvas(const SceneEntity* parent, std::string name, Vec2 size, float metresPerUnit = 0.001f);

/// An empty rectangle.
Ref<UiRect> node(const SceneEntity* parent, std::string name, const Placement& placement = Placement::fill());

// Panels, pictures and labels let pointers through until `setTouchable(true)` or `makeButton`.

Ref<Picture> panel(const SceneEntity* parent, std::string name, const Placement& placement, Color color,
                   float cornerRadius = 0);
/// Keeps the sprite's aspect.
Ref<Picture> picture(const SceneEntity* parent, std::string name, const Placement& placement, Asset<Sprite> sprite,
                     Color color = Color::white());
/// On one line, until `setWrap(true)`.
Ref<Label> label(const SceneEntity* parent, std::string name, const Placement& placement, std::string_view text,
                 float size, Color color = Color::white(), TextAlign align = TextAlign::Center,
                 Asset<Font> font = nullptr);

/// Makes an existing graphic touchable and its object a button.
Ref<Button> makeButton(Ref<Graphic> face, Callback<> onClick = nullptr);
/// A rounded panel with a label "Label" that shrinks to fit, in black or white as suits the colour.
Ref<Button> button(const SceneEntity* parent, std::string name, const Placement& placement, std::string_view text,
                   Color color, Callback<> onClick = nullptr);

// Whole controls in a plain look; their headers must be included to use them.

Ref<Toggle> toggle(const SceneEntity* parent, std::string name, const Placement& placement, Color accent);
Ref<Slider> slider(const SceneEntity* parent, std::string name, const Placement& placement, Color accent);
/// Vertical and clipped. Put the rows in `content()`, which hangs from the top, and give it its height.
Ref<ScrollView> scrollView(const SceneEntity* parent, std::string name, const Placement& placement,
                           Color background = Color::clear());
Ref<Dropdown> dropdown(const SceneEntity* parent, std::string name, const Placement& placement,
                       std::vector<std::string> options, Color color);
Ref<TextField> textField(const SceneEntity* parent, std::string name, const Placement& placement,
                         std::string_view placeholder, Color color);

} // namespace ui
} // namespace engine
