/*
 * Gathers the frame's pointer and keyboard state, runs one immediate-mode pass with it, and copies
 * the resulting commands onto retained widgets. `onLateUpdate` fills a `GuiInput` for `pass`,
 * which raises `drawing` between the interface's begin and end. Command n then goes to slot n
 * through `show`, so slot order carries the drawing order. Slots and uploaded images are kept
 * between passes, and `show` has to undo whatever another kind of command left in a slot.
 */
#include "engine/ui/GuiView.h"

#include "engine/input/Input.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/platform/Window.h"
#include "engine/render/Texture.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Ui.h"

namespace engine {
namespace {

constexpr int kSortOrder = 900; // over the game's screens: the panels are tools

Static<Ref<GuiView>> s_shared;

/// With a little slack: a rectangle's corner, added up and taken back, is seldom the same float.
bool Contains(Rect outer, Rect inner) {
    constexpr float kSlack = 0.01f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
           inner.yMax() <= outer.yMax() + kSlack;
}

} // namespace

Ref<GuiView> GuiView::shared() {
    if (!*s_shared) *s_shared = SceneObject::create("Gui")->add<GuiView>();
    return *s_shared;
}

Ref<GuiView> GuiView::existing() {
    return *s_shared;
}

void GuiView::onCreate() {
    m_canvas = ui::overlay("Gui Canvas", kSortOrder, CanvasScaling{}, this);
}

void GuiView::onLateUpdate() {
    GuiInput input;
    const std::span<const Touch> touches = Input::touches();
    if (!touches.empty()) {
        // A finger is the pointer of a phone: the first one lands, and lifts, as the left button would.
        const Touch& finger = touches.front();
        // Input counts y from the opposite edge to the interface: in a window 1080 high, a finger
        // at y 100 becomes a pointer at y 980.
        input.pointer = {finger.position.x, Window::size().y - finger.position.y};
        input.pressed = finger.phase == TouchPhase::Began;
        input.released = finger.finished();
    } else {
        if (Mouse::used()) {
            const Vec2 at = Mouse::position();
            input.pointer = {at.x, Window::size().y - at.y};
        }
        input.pressed = Mouse::pressed(MouseButton::Left);
        input.released = Mouse::released(MouseButton::Left);
    }
    input.wheel = Mouse::wheel().y;
    input.typed = Keyboard::typedText();
    input.erased = Keyboard::pressed(Key::Backspace) ? 1 : 0;
    pass(input);
}

void GuiView::pass(const GuiInput& input) {
    m_gui.begin(Vec2(Window::size()), input);
    drawing.raise(m_gui);
    m_gui.end();
    // Tested after the pass, so listeners of `drawing` still run when there is no canvas to mirror
    // onto.
    if (!m_canvas) return;
    const auto& commands = m_gui.commands();
    // The pool grows to the largest pass so far and does not shrink. After a pass of 8 commands,
    // one of 5 leaves slots 5 to 7 inactive until they are needed again.
    while (m_slots.size() < commands.size()) {
        const auto panel = ui::panel(m_canvas, "Slot", Placement::topLeft(0, 0, 1, 1), Color::clear());
        const auto text = ui::label(panel, "Text", Placement::fill(), "", 12);
        m_slots.push_back({panel, text});
    }
    for (size_t index = 0; index < m_slots.size(); ++index) {
        Slot& slot = m_slots[index];
        if (!slot.panel) continue;
        if (index < commands.size())
            show(commands[index], slot);
        else
            slot.panel->object()->setActive(false);
    }
}

void GuiView::show(const GuiCommand& command, Slot& slot) {
    // Text that the clip would cut is hidden whole: half a line reads worse than none.
    const bool text = command.kind == GuiCommand::Kind::Text;
    const Rect shown = text ? command.rect : overlapOf(command.rect, command.clip);
    // With a clip from y 0 to 100, a rectangle from 90 to 110 is hidden if it is text, while a box
    // is cut to 90 to 100.
    const bool inside = text ? Contains(command.clip, command.rect) : shown.width > 0 && shown.height > 0;
    slot.panel->object()->setActive(inside);
    if (!inside) return;
    slot.panel->uiRect()->place(Placement::topLeft(shown.x, shown.y, shown.width, shown.height));
    slot.text->object()->setActive(text);
    if (text) {
        // Here the panel only positions the label, so the sprite, colour and touch blocking of an
        // earlier box are taken off.
        slot.panel->setTouchable(false);
        slot.panel->setSprite(nullptr);
        slot.panel->setColor(Color::clear());
        slot.text->setText(command.text);
        slot.text->setColor(command.color);
        slot.text->setFontSize(command.style.fontSize);
        slot.text->setBold(command.style.bold);
        slot.text->setAlign(command.style.align);
        slot.text->setWrap(command.style.wordWrap);
        slot.text->setOverflow(TextOverflow::Ellipsis); // a long path stays inside its panel
        slot.text->setMarkup(false);
        const float padding = command.style.padding;
        slot.text->setMargins(Insets::all(padding));
        return;
    }
    slot.panel->setSprite(command.image ? spriteOf(*command.image) : nullptr);
    slot.panel->setColor(command.color);
    // A panel's boxes are solid to fingers and the mouse, or a click on one would press the screen's button below.
    slot.panel->setTouchable(true);
}

const Asset<Sprite>& GuiView::spriteOf(const GuiImage& image) {
    // The first lookup adds an empty entry, whose null texture leads into the branch below. Keys
    // are addresses, so two images with equal pixels get a texture each.
    Uploaded& uploaded = m_images[&image];
    if (!uploaded.texture || uploaded.texture->width() != image.width() ||
        uploaded.texture->height() != image.height() || uploaded.pointFilter != image.pointFilter) {
        TextureOptions options;
        options.filter = image.pointFilter ? TextureFilter::Nearest : TextureFilter::Bilinear;
        options.wrap = TextureWrap::Clamp;
        options.mipmaps = false;
        uploaded.texture = Texture::create(image.width(), image.height(), options);
        uploaded.sprite = Sprite::create(uploaded.texture);
        // Forgets the version copied into the old texture, so the test below fills the new one.
        uploaded.version = -1;
        uploaded.pointFilter = image.pointFilter;
    }
    // The pixel loop is skipped while the version stands still, so an edit shows up only once the
    // image's version changes.
    if (uploaded.version != image.version()) {
        Image& pixels = uploaded.texture->editImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) pixels.at(x, y) = Color32(image.pixel(x, y));
        uploaded.version = image.version();
    }
    // Later insertions into the map do not move its elements, so the reference lasts as long as
    // the entry.
    return uploaded.sprite;
}

} // namespace engine
