/*
 * Builds the lab's interface controls from small pieces: a bare rectangle, a coloured picture on
 * one, and a text label on one. The larger controls create a root, hang their parts beneath it,
 * place them by anchors and offsets, and then hand those parts to the component that drives them.
 * The wiring follows the building because the setters take the finished parts. No state is kept
 * between calls, so callers hold on to the references they get back.
 */
#include "game/car/lab/Vekt_FeatureLabUIFactory.h"

#include "engine/ui/Layout.h"
#include "engine/ui/Masks.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StackLayout.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Ui.h"
#include "game/car/lab/Vekt_FeatureLabPillVisual.h"

using Factory = Vekt_FeatureLabUIFactory;

Ref<UiRect> Factory::Rect(std::string name, const SceneEntity* parent) {
    return ui::node(parent, std::move(name), Placement{});
}

void Factory::Fill(const Ref<UiRect>& rt) {
    SetAnchors(rt, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

// Offsets are measured from the anchors. Where an axis is anchored 0 to 1 they act as insets, so
// 12 and -12 trim 12 from each side; where both anchors are equal they give the size, so -3 and 3
// around 0.5 make a strip 6 high.
void Factory::SetAnchors(const Ref<UiRect>& rt, Vec2 min, Vec2 max, Vec2 offsetMin, Vec2 offsetMax) {
    rt->setAnchors(min, max);
    rt->setOffsets(offsetMin, offsetMax);
}

Ref<StackLayout> Factory::VLayout(const Ref<UiRect>& rt, float spacing, int padding, bool childControlHeight) {
    const Ref<StackLayout> layout = rt->add<StackLayout>();
    layout->direction = StackLayout::Direction::Column;
    layout->spacing = spacing;
    layout->padding = Insets::all(float(padding));
    layout->setsWidths = true;
    layout->expandsWidths = true;
    // When this is false, each child's own height stands, so the caller must have given it one.
    layout->setsHeights = childControlHeight;
    layout->expandsHeights = false;
    return layout;
}

Ref<Picture> Factory::Panel(std::string name, const SceneEntity* parent, Color color) {
    const Ref<Picture> image = Rect(std::move(name), parent)->add<Picture>();
    image->setColor(color);
    image->setTouchable(true);
    return image;
}

Ref<Label> Factory::Text(std::string name, const SceneEntity* parent, std::string_view text, float size, Color color,
                         TextAlign align, FontStyle style) {
    const Ref<Label> label = Rect(std::move(name), parent)->add<Label>();
    label->setStyle({.size = size, .align = align, .wrap = true, .bold = style == FontStyle::Bold});
    label->setText(text);
    label->setColor(color);
    // Captions lie over button faces; a touchable label would take the press meant for the face
    // beneath it.
    label->setTouchable(false);
    return label;
}

Ref<Button> Factory::TextButton(std::string name, const SceneEntity* parent, std::string_view label, Color bg,
                                Color textColor, float textSize) {
    const Ref<Picture> face = Panel(std::move(name), parent, bg);
    const Ref<Button> button = face->add<Button>();
    button->setTarget(face);
    button->tints.hovered = {1.15f, 1.15f, 1.15f, 1};
    button->tints.pressed = {0.85f, 0.85f, 0.85f, 1};
    const Ref<Label> caption =
        Text("Label", face.get(), label, textSize, textColor, TextAlign::Center, FontStyle::Normal);
    // A long caption shrinks towards 8 instead of breaking onto a second line, which is why the
    // wrapping that Text switches on is turned off next. The upper bound is textSize, so pass at
    // least 8.
    caption->setAutoSize(8, textSize);
    caption->setWrap(false);
    Fill(caption->uiRect());
    return NoNavigation(button);
}

Ref<TextField> Factory::Field(std::string name, const SceneEntity* parent, std::string_view placeholder) {
    const Ref<Picture> background = Panel(std::move(name), parent, {1, 1, 1, 0.06f});
    const Ref<TextField> field = background->add<TextField>();
    const Ref<UiRect> area = Rect("Text Area", background.get());
    // The inset is 12 at the sides and 4 above and below: a 200 by 40 field leaves 176 by 32 for
    // text.
    SetAnchors(area, {0, 0}, {1, 1}, {12, 4}, {-12, -4});
    area->add<RectClip>();
    const Ref<Label> hint =
        Text("Placeholder", area.get(), placeholder, 15, TextDim, TextAlign::Left, FontStyle::Normal);
    Fill(hint->uiRect());
    // Shares the hint's rectangle, size and alignment, so typed text starts just where the
    // placeholder did.
    const Ref<Label> typed = Text("Text", area.get(), "", 15, TextMain, TextAlign::Left, FontStyle::Normal);
    Fill(typed->uiRect());
    field->setLabel(typed);
    field->setPlaceholder(hint);
    field->setTarget(background);
    return NoNavigation(field);
}

// Overwrites `content` with the new rectangle that rows should be parented to. No stack layout is
// put on it here; arranging the rows is left to the caller.
Ref<ScrollView> Factory::Scroll(std::string name, const SceneEntity* parent, Ref<UiRect>& content) {
    const Ref<UiRect> root = Rect(std::move(name), parent);
    const Ref<ScrollView> view = root->add<ScrollView>();
    const Ref<UiRect> viewport = Rect("Viewport", root.get());
    Fill(viewport);
    viewport->add<RectClip>();
    // Nearly clear, but it catches a drag that starts between rows.
    const Ref<Picture> catcher = viewport->add<Picture>();
    catcher->setColor({0, 0, 0, 0.01f});
    catcher->setTouchable(true);
    content = Rect("Content", viewport.get());
    // Stretched across the viewport but pinned to its y = 1 edge, with the pivot on that edge too,
    // so added height extends away from it and the first row stays in place.
    SetAnchors(content, {0, 1}, {1, 1}, {0, 0}, {0, 0});
    content->setPivot({0.5f, 1});
    content->add<FitContent>()->height = FitContent::Fit::Preferred;
    view->setViewport(viewport);
    view->setContent(content);
    view->edges = ScrollView::Edges::Clamped;
    view->horizontal = false;
    view->vertical = true;
    view->wheelStep = 25;
    return view;
}

Ref<Slider> Factory::HSlider(std::string name, const SceneEntity* parent) {
    const Ref<UiRect> root = Rect(std::move(name), parent);
    const Ref<Slider> slider = root->add<Slider>();
    const Ref<Picture> background = Panel("Background", root.get(), {1, 1, 1, 0.08f});
    SetAnchors(background->uiRect(), {0, 0.5f}, {1, 0.5f}, {0, -3}, {0, 3});
    // Has the same anchors and offsets as the background strip, so the fill lies exactly over it.
    const Ref<UiRect> fillArea = Rect("Fill Area", root.get());
    SetAnchors(fillArea, {0, 0.5f}, {1, 0.5f}, {0, -3}, {0, 3});
    const Ref<Picture> fill = Panel("Fill", fillArea.get(), Accent);
    Fill(fill->uiRect());
    const Ref<UiRect> slideArea = Rect("Handle Slide Area", root.get());
    Fill(slideArea);
    const Ref<Picture> handle = Panel("Handle", slideArea.get(), {1, 1, 1, 1});
    handle->uiRect()->setSize({18, 0});
    // The handle is the target, so state tints show on it and not on the strip.
    slider->setTarget(handle);
    slider->setFill(fill->uiRect());
    slider->setHandle(handle->uiRect());
    slider->setDirection(Slider::Direction::LeftToRight);
    return NoNavigation(slider);
}

Ref<Toggle> Factory::Pill(std::string name, const SceneEntity* parent) {
    const Ref<UiRect> root = Rect(std::move(name), parent);
    root->setSize({56, 26});
    const Ref<Toggle> toggle = root->add<Toggle>();
    const Ref<Picture> track = Panel("Track", root.get(), {1, 1, 1, 0.12f});
    Fill(track->uiRect());
    const Ref<Picture> knob = Panel("Knob", root.get(), Accent);
    SetAnchors(knob->uiRect(), {1, 0.5f}, {1, 0.5f}, {0, 0}, {0, 0});
    // Must follow SetAnchors, whose equal anchors and zero offsets leave the knob with no size.
    knob->uiRect()->setSize({20, 20});
    // With a centred pivot, the knob spans 23 to 3 units in from the right edge. That gap of 3
    // matches the one above and below it, (26 - 20) / 2.
    knob->uiRect()->setPosition({-13, 0});
    // The visual does all the showing: no mark and no tint.
    toggle->setTarget(track);
    toggle->tints = ControlTints::none();
    root->add<Vekt_FeatureLabPillVisual>()->Bind(toggle, track, knob);
    return NoNavigation(toggle);
}
