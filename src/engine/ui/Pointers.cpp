/*
 * Each frame turns the state of fingers and mouse buttons into calls on one lasting `ui::Pointer`
 * per finger or button, which keeps its state between frames. `dispatch` first lets go of what was
 * hidden or switched off, then moves each active pointer before pressing, dragging or releasing
 * it. Hit tests share one list in the static state, where the selection and settings live too.
 */
#include "engine/ui/Pointers.h"

#include "engine/Core.h"
#include "engine/input/Input.h"
#include "engine/ui/Control.h"
#include "engine/ui/pointer/HitTest.h"
#include "engine/ui/pointer/Pointer.h"

namespace engine {
namespace {

struct PointerState {
    // Filled on first use and not emptied here. A map keeps references to its entries valid while
    // others are added.
    std::map<int, ui::Pointer> pointers;
    std::vector<UiHit> hits;
    Ref<SceneObject> selected;
    float dragThreshold = 10;
    bool enabled = true;
};
Static<PointerState> s_state;

ui::Pointer& pointer(int id, MouseButton button) {
    return s_state.pointers.try_emplace(id, id, button).first->second;
}

void dispatchTouch(const Touch& touch) {
    ui::Pointer& finger = pointer(touch.finger, MouseButton::Left);
    // Moving comes first, so that hover, press and drag work from this frame's position and
    // object.
    finger.moveTo(touch.position, touch.movement, Pointers::objectAt(touch.position));
    finger.updateHover();
    if (touch.phase == TouchPhase::Began) finger.press();
    // A cancelled touch makes no last drag; it only leaves, marked as cancelled.
    if (touch.phase != TouchPhase::Cancelled) finger.drag();
    if (touch.finished()) finger.leave(touch.phase == TouchPhase::Cancelled);
}

void dispatchMouseButton(MouseButton button, Ref<SceneObject> over) {
    // Left, right and middle become -1, -2 and -3, clear of finger ids, which count from 0.
    ui::Pointer& mouse = pointer(Pointers::kMouse - int(button), button);
    if (Mouse::locked() || Input::interrupted()) return mouse.leave(true);
    mouse.moveTo(Mouse::position(), Mouse::position() - mouse.position(), over);
    // The three buttons share one cursor, so only the left one hovers and turns the wheel;
    // otherwise widgets would hear both once per button.
    if (button == MouseButton::Left) {
        mouse.updateHover();
        mouse.turnWheel(Mouse::wheel());
    }
    if (Mouse::pressed(button)) {
        mouse.release(false); // It may have come up and gone down again between two frames.
        mouse.press();
    }
    mouse.drag();
    if (!Mouse::held(button)) mouse.release(false);
}

} // namespace

void Pointers::dispatch() {
    // `setEnabled` only stores the flag, so held pointers are let go here, at the next dispatch.
    for (auto& [id, each] : s_state.pointers) {
        if (s_state.enabled)
            each.releaseIfHidden();
        else
            each.leave(true);
    }
    if (!s_state.enabled) return;
    for (const Touch& touch : Input::touches()) dispatchTouch(touch);
    if (!Mouse::used()) return;
    // One hit test serves all the buttons.
    const Ref<SceneObject> over = Mouse::locked() ? nullptr : objectAt(Mouse::position());
    for (int button = 0; button < int(MouseButton::Count); ++button) dispatchMouseButton(MouseButton(button), over);
}

void Pointers::hitsAt(Vec2 screenPoint, std::vector<UiHit>& hits) {
    ui::hitTest(screenPoint, hits);
}

Ref<SceneObject> Pointers::objectAt(Vec2 screenPoint) {
    // Overwrites the shared list, so its contents last only until the next call.
    hitsAt(screenPoint, s_state.hits);
    return s_state.hits.empty() ? nullptr : s_state.hits.front().object;
}

bool Pointers::overInterface(int pointerId) {
    // Any negative id means the mouse, whichever the button.
    if (pointerId < 0) return Mouse::used() && !Mouse::locked() && objectAt(Mouse::position());
    const auto touch = std::ranges::find(Input::touches(), pointerId, &Touch::finger);
    return touch != Input::touches().end() && objectAt(touch->position);
}

Ref<SceneObject> Pointers::selected() {
    return s_state.selected;
}

void Pointers::select(Ref<SceneObject> object) {
    s_state.selected = object;
}

float Pointers::dragThreshold() {
    return s_state.dragThreshold;
}

void Pointers::setDragThreshold(float pixels) {
    s_state.dragThreshold = pixels;
}

bool Pointers::enabled() {
    return s_state.enabled;
}

void Pointers::setEnabled(bool enabled) {
    s_state.enabled = enabled;
}

} // namespace engine
