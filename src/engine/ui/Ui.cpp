/*
 * Builds interface objects in code and hooks the interface into the main loop. Apart from
 * makeButton, the builders all start from node, which creates an object under its parent and
 * places a UiRect on it; panel, picture and label add a graphic to that, and the whole controls
 * add behaviours to a shared face. Placing takes effect at once, so a face's height is already
 * real when the builders derive corners, text sizes and insets from it. Those numbers are worked
 * out once: resizing a control later does not scale them.
 */
#include "engine/ui/Ui.h"

#include "engine/Core.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Masks.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/draw/CanvasBatches.h"
#include "engine/ui/pointer/HitTest.h"

namespace engine {
namespace {

// The plain controls' proportions, as shares of their height.
constexpr float kCornerShare = 0.2f;
constexpr float kTextShare = 0.42f;
constexpr float kSidePaddingShare = 0.25f;
constexpr float kTrackShare = 0.2f;
constexpr float kKnobShare = 0.7f;
constexpr Color kTrackColor = Color::hex(0x3A3A3E);

// Runs on each window resize and again every frame, so a canvas enabled or changed between resizes
// is fitted too.
void fitOverlays() {
    for (Canvas* canvas : Canvas::enabledCanvases()) canvas->fitToScreen();
}

// Draws are appended canvas by canvas, so the order of the list is the order of the canvases.
void collectOverlays(std::vector<MeshDraw>& draws) {
    for (const Ref<Canvas>& canvas : Canvas::inDrawOrder(Canvas::Mode::Overlay))
        canvas->batches().collectDraws(*canvas, draws);
}

// Light faces get near-black ink and dark ones white. The track's grey is about 0.23 in each
// channel, well under 0.55, so it takes white.
Color inkOn(Color background) {
    return background.luma() > 0.55f ? Color::hex(0x18181A) : Color::white();
}

/// The rounded, touchable face that the plain controls share.
Ref<Picture> controlFace(const SceneEntity* parent, std::string name, const Placement& placement, Color color) {
    const auto face = ui::panel(parent, std::move(name), placement, color);
    // The height is read back from the rectangle rather than from the placement, whose size leaves
    // out what the anchors span. A face 90 high gets a radius of 18.
    face->setCornerRadius(face->rect().height * kCornerShare);
    face->setTouchable(true);
    return face;
}

// The area stretches with the face, but the padding is fixed here: 22.5 a side for a face 90 high.
Placement insideFace(const Picture& face) {
    const float side = face.rect().height * kSidePaddingShare;
    return Placement::fill({side, 0, side, 0});
}

// A face 90 high gives text of size 37.8. The ink is picked from the face's colour at this moment,
// so recolouring the face later leaves the text as it was.
Ref<Label> faceLabel(const Picture& face, std::string name, std::string_view text, TextAlign align) {
    const float size = face.rect().height * kTextShare;
    return ui::label(&face, std::move(name), insideFace(face), text, size, inkOn(face.color()), align);
}

} // namespace

void installUi() {
    Font::registerProvider();
    Sprite::registerProvider();
    Window::resized.add(&fitOverlays);
    Loop::add(Phase::BeforeUpdate, &Pointers::dispatch);
    Loop::add(Phase::AfterLateUpdate, &fitOverlays);
    // The last argument orders the steps within the phase. Canvases are fitted before layouts
    // settle, because a rectangle that stretches takes its size from its parent's area.
    Loop::add(Phase::AfterLateUpdate, &Layout::settleAll, 1);
    Loop::add(Phase::AfterLateUpdate, &ui::rememberShownCanvases, 2);
    Graphics::collectOverlay.add(&collectOverlays);
}

// The mode is left at the canvas's default, unlike in worldCanvas; collectOverlays picks up only
// canvases in overlay mode.
Ref<Canvas> ui::overlay(std::string name, int sortOrder, CanvasScaling scaling, const SceneEntity* parent) {
    const auto canvas = node(parent, std::move(name))->add<Canvas>();
    canvas->setSortOrder(sortOrder);
    canvas->setSortsItself(true);
    canvas->setScaling(scaling);
    return canvas;
}

Ref<Canvas> ui::worldCanvas(const SceneEntity* parent, std::string name, Vec2 size, float metresPerUnit) {
    const auto canvas = node(parent, std::move(name), Placement::centered({}, size))->add<Canvas>();
    // Replaces the interface layer that node has just set. Children built later through node still
    // get kLayer, not this one.
    canvas->object()->setLayer(parent ? parent->object()->layer() : 0);
    canvas->setMode(Canvas::Mode::World);
    // A size of 400 by 300 at 0.001 metres per unit covers 0.4 by 0.3 metres, if no parent is
    // scaled.
    canvas->transform()->setLocalScale(Vec3::one() * metresPerUnit);
    return canvas;
}

// The object is created under its parent before the rectangle is added, so place can already
// measure the parent's area. A null parent leaves no area for the anchors to span, and only the
// placement's own position and size count.
Ref<UiRect> ui::node(const SceneEntity* parent, std::string name, const Placement& placement) {
    const auto object = SceneObject::create(std::move(name), parent);
    object->setLayer(kLayer);
    const auto rect = object->add<UiRect>();
    rect->place(placement);
    return rect;
}

Ref<Picture> ui::panel(const SceneEntity* parent, std::string name, const Placement& placement, Color color,
                       float cornerRadius) {
    const auto picture = node(parent, std::move(name), placement)->add<Picture>();
    picture->setColor(color);
    // Decoration must not take clicks meant for what lies beneath it; controls switch this back on
    // for their face.
    picture->setTouchable(false);
    picture->setCornerRadius(cornerRadius);
    return picture;
}

Ref<Picture> ui::picture(const SceneEntity* parent, std::string name, const Placement& placement, Asset<Sprite> sprite,
                         Color color) {
    const auto picture = panel(parent, std::move(name), placement, color);
    picture->setSprite(std::move(sprite));
    picture->setKeepsAspect(true);
    return picture;
}

Ref<Label> ui::label(const SceneEntity* parent, std::string name, const Placement& placement, std::string_view text,
                     float size, Color color, TextAlign align, Asset<Font> font) {
    const auto label = node(parent, std::move(name), placement)->add<Label>();
    label->setFont(std::move(font));
    label->setStyle({.size = size, .align = align, .wrap = false});
    label->setText(text);
    label->setColor(color);
    label->setTouchable(false);
    return label;
}

Ref<Button> ui::makeButton(Ref<Graphic> face, Callback<> onClick) {
    face->setTouchable(true);
    // An object that already has a button keeps it, so a second call adds another callback beside
    // the first instead of replacing it.
    const auto button = face->getOrAdd<Button>();
    button->setTarget(face);
    if (onClick) button->clicked.add(std::move(onClick));
    return button;
}

Ref<Button> ui::button(const SceneEntity* parent, std::string name, const Placement& placement, std::string_view text,
                       Color color, Callback<> onClick) {
    const auto face = controlFace(parent, std::move(name), placement, color);
    const auto caption = faceLabel(*face, "Label", text, TextAlign::Center);
    // The full size is the upper limit and half of it the lower: 37.8 down to 18.9 on a face 90
    // high.
    caption->setAutoSize(caption->fontSize() / 2, caption->fontSize());
    return makeButton(face, std::move(onClick));
}

Ref<Toggle> ui::toggle(const SceneEntity* parent, std::string name, const Placement& placement, Color accent) {
    const auto face = controlFace(parent, std::move(name), placement, kTrackColor);
    // The corner share doubles as the margin around the mark. A face 60 high leaves 12 on each
    // side and rounds the mark by 6.
    const float inset = face->rect().height * kCornerShare;
    const auto toggle = face->add<Toggle>();
    toggle->setMark(panel(face, "Mark", Placement::fill(Insets::all(inset)), accent, inset / 2));
    return toggle;
}

Ref<Slider> ui::slider(const SceneEntity* parent, std::string name, const Placement& placement, Color accent) {
    // The clear face draws nothing, but it takes pointers over the control's whole height, not
    // just on the thin track.
    const auto area = controlFace(parent, std::move(name), placement, Color::clear());
    const float knob = area->rect().height * kKnobShare;
    const float half = area->rect().height * kTrackShare / 2;
    // The strip stops half a knob short of each end, so a knob centred on either end of the track
    // stays inside the control. For a height of 50 the knob is 35, the track is 10 high and it
    // starts 17.5 in.
    const auto strip = Placement::between(anchor::kLeft, anchor::kRight, {knob / 2, -half}, {-knob / 2, half});
    const auto track = panel(area, "Track", strip, kTrackColor, half);
    const auto fill = panel(track, "Fill", Placement::fill(), accent, half);
    // The size counts beyond the anchors' span, so the height leaves out the track's own. With
    // anchors that span the track, 25 + 10 gives 35 again, as high as it is wide.
    const auto handle = picture(track, "Handle", Placement::centered({}, {knob, knob - 2 * half}), Sprite::circle());

    const auto slider = area->add<Slider>();
    slider->setFill(fill->uiRect());
    slider->setHandle(handle->uiRect());
    slider->setTarget(handle);
    return slider;
}

Ref<ScrollView> ui::scrollView(const SceneEntity* parent, std::string name, const Placement& placement,
                               Color background) {
    const auto window = panel(parent, std::move(name), placement, background);
    // Lets the window itself be hit in the gaps between rows, even when its background is clear.
    window->setTouchable(true);
    window->add<RectClip>();
    const auto view = window->add<ScrollView>();
    // Anchored along the top edge with zero size: as wide as the window, and without height until
    // the caller sets one. The pivot at the top makes it grow downwards.
    view->setContent(node(window, "Content", {anchor::kTopLeft, anchor::kTopRight, anchor::kTop, {}, {}}));
    return view;
}

Ref<Dropdown> ui::dropdown(const SceneEntity* parent, std::string name, const Placement& placement,
                           std::vector<std::string> options, Color color) {
    const auto face = controlFace(parent, std::move(name), placement, color);
    const auto dropdown = face->add<Dropdown>();
    dropdown->setCaption(faceLabel(*face, "Caption", "", TextAlign::Left));
    dropdown->setOptions(std::move(options));
    // The arrow fills the same padded area as the caption; only their alignment sets them apart.
    faceLabel(*face, "Arrow", "▾", TextAlign::Right);
    return dropdown;
}

Ref<TextField> ui::textField(const SceneEntity* parent, std::string name, const Placement& placement,
                             std::string_view placeholder, Color color) {
    const auto face = controlFace(parent, std::move(name), placement, color);
    const auto field = face->add<TextField>();
    // The clip lies at half the text's side padding, so long text may run a little past its margin
    // before it is cut. On a field 80 high the text starts 20 in and the clip 10 in.
    face->add<RectClip>()->setPadding(Insets::all(face->rect().height * kSidePaddingShare / 2));
    // Created before the text, so it comes first among the children and is listed for drawing
    // below it.
    const auto hint = faceLabel(*face, "Placeholder", placeholder, TextAlign::Left);
    hint->setAlpha(0.5f);
    field->setPlaceholder(hint);
    field->setLabel(faceLabel(*face, "Text", "", TextAlign::Left));
    return field;
}

} // namespace engine
