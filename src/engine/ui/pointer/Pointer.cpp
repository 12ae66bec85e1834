/*
 * Turns the movements and presses of one pointer into calls on listeners in the scene. `moveTo`
 * only records the position and the object underneath, so it has to run before the methods that
 * act on them. `press` picks the targets for press, click and drag by searching upwards, and they
 * are kept until the release even when the pointer moves elsewhere. One event object carries the
 * state through all the calls, so flags are set before the send that reports them.
 */
#include "engine/ui/pointer/Pointer.h"

#include "engine/Core.h"
#include "engine/ui/Control.h"
#include "engine/ui/Pointers.h"

namespace engine::ui {
namespace {

constexpr float kDoubleClickSeconds = 0.3f;

Ref<SceneObject> parentOf(const SceneObject& object) {
    const Ref<Transform> parent = object.transform()->parent();
    return parent ? parent->object() : nullptr;
}

// Disabled and inactive listeners don't count, so a search upwards passes an object that has no
// others.
template <class Listener> std::vector<Ref<Listener>> listenersOn(const SceneObject* object) {
    if (!object) return {};
    auto listeners = object->getAll<Listener>();
    std::erase_if(listeners,
                  [](const Ref<Listener>& each) { return !each.template as<Component>()->isActiveAndEnabled(); });
    return listeners;
}

/// The nearest object from `start` upwards that listens.
template <class Listener> Ref<SceneObject> targetFor(Ref<SceneObject> start) {
    while (start && listenersOn<Listener>(start).empty()) start = parentOf(*start);
    return start;
}

/// Works on its own copy of the list: a listener may destroy the others, or release the pointer. A few listeners are
/// copied on the stack, since a moving finger sends to its drag listeners every frame.
template <class Listener>
void send(const std::vector<Ref<Listener>>& listeners, void (Listener::*method)(PointerEvent&), PointerEvent& event) {
    constexpr size_t kOnTheStack = 8;
    std::array<Ref<Listener>, kOnTheStack> few;
    std::vector<Ref<Listener>> many;
    std::span<const Ref<Listener>> copy;
    if (listeners.size() <= kOnTheStack) {
        std::ranges::copy(listeners, few.begin());
        copy = std::span(few).first(listeners.size());
    } else {
        many = listeners;
        copy = many;
    }
    for (const Ref<Listener>& listener : copy) {
        if (listener) guarded("a pointer listener", [&] { (listener.get()->*method)(event); });
    }
}

// A target that was never set has id 0 and is not hidden. One destroyed since keeps its id but
// tests as null, and counts as hidden.
bool isHidden(const Ref<SceneObject>& target) {
    return target.id() != 0 && !(target && target->activeInHierarchy());
}

} // namespace

Pointer::Pointer(int id, MouseButton button) : m_event{.id = id, .button = button} {}

void Pointer::moveTo(Vec2 position, Vec2 movement, Ref<SceneObject> over) {
    m_event.position = position;
    m_event.movement = movement;
    m_event.over = over;
}

void Pointer::updateHover() {
    if (m_hovered.empty() ? !m_event.over : m_hovered.front() == m_event.over) return;
    std::vector<Ref<SceneObject>> now;
    for (Ref<SceneObject> object = m_event.over; object; object = parentOf(*object)) now.push_back(object);
    // The new chain is stored before anything is sent, so a listener that gets back here compares
    // with the current state. Objects in both chains hear nothing: moving between two buttons of
    // one panel sends an exit and an enter, but none to the panel.
    const auto before = std::exchange(m_hovered, now);
    for (const Ref<SceneObject>& object : before) {
        if (std::ranges::count(now, object) == 0)
            send(listenersOn<HoverListener>(object), &HoverListener::onPointerExit, m_event);
    }
    for (const Ref<SceneObject>& object : now) {
        if (std::ranges::count(before, object) == 0)
            send(listenersOn<HoverListener>(object), &HoverListener::onPointerEnter, m_event);
    }
}

void Pointer::turnWheel(Vec2 notches) {
    m_event.wheel = notches;
    if (notches != Vec2())
        send(listenersOn<WheelListener>(targetFor<WheelListener>(m_event.over)), &WheelListener::onWheel, m_event);
}

void Pointer::press() {
    m_down = true;
    m_event.pressPosition = m_event.position;
    m_event.movement = {};
    m_event.pressedOn = m_event.over;
    m_event.cancelled = false;
    m_event.clicks = true;
    m_event.dragThreshold = Pointers::dragThreshold();

    m_clickTarget = targetFor<ClickListener>(m_event.over);
    m_pressTarget = targetFor<PressListener>(m_event.over);
    // The click target stands in without adding press listeners. It still counts for repeated
    // clicks, for hiding and for telling a drag on another object.
    if (!m_pressTarget) m_pressTarget = m_clickTarget;
    m_dragTarget = targetFor<DragListener>(m_event.over);
    m_pressListeners = listenersOn<PressListener>(m_pressTarget);
    m_dragListeners = listenersOn<DragListener>(m_dragTarget);

    // The time runs from the previous press, not the first: presses on one target at 0, 0.2 and
    // 0.4 seconds count 1, 2 and 3.
    const bool again =
        m_pressTarget == m_lastPressTarget && Time::unscaledNow() - m_lastPressTime < kDoubleClickSeconds;
    m_event.clickCount = again ? m_event.clickCount + 1 : 1;
    m_lastPressTarget = m_pressTarget;
    m_lastPressTime = Time::unscaledNow();

    // Comes before the press is sent, so a selection made by a press listener is not cleared
    // again.
    if (targetFor<Control>(m_event.over) != Pointers::selected()) Pointers::select(nullptr);
    send(m_pressListeners, &PressListener::onPress, m_event);
    send(m_dragListeners, &DragListener::onDragPrepare, m_event);
}

void Pointer::drag() {
    if (!m_down || !m_dragTarget || m_event.movement == Vec2()) return;
    if (!m_event.dragging) {
        // The threshold is measured from where the press began and matters only until the drag
        // starts; after that the smallest movement is sent.
        if (distance(m_event.position, m_event.pressPosition) < m_event.dragThreshold) return;
        m_event.dragging = true;
        send(m_dragListeners, &DragListener::onDragBegin, m_event);
        // Scrolling a list must not click the row it started on.
        if (m_pressTarget != m_dragTarget) {
            // Where one object takes both press and drag, this is skipped: it stays pressed and
            // can still be clicked on release.
            m_event.clicks = false;
            releasePressed();
        }
    }
    send(m_dragListeners, &DragListener::onDrag, m_event);
}

void Pointer::releasePressed() {
    m_pressTarget = nullptr;
    // The list is emptied before sending, so a release from inside a listener can't notify them
    // twice.
    send(std::exchange(m_pressListeners, {}), &PressListener::onRelease, m_event);
}

void Pointer::endDrag() {
    m_dragTarget = nullptr;
    const auto listeners = std::exchange(m_dragListeners, {});
    // The end is sent only if a begin was, and `dragging` stays true while listeners handle it.
    if (m_event.dragging) send(listeners, &DragListener::onDragEnd, m_event);
    m_event.dragging = false;
}

void Pointer::release(bool cancelled) {
    // Clearing the flag first makes a second or nested release do nothing.
    if (!std::exchange(m_down, false)) return;
    m_event.cancelled = cancelled;
    releasePressed();
    // Sent after the release and before the drag's end, and only if a search from the object now
    // underneath finds the same click target as the press did.
    if (!cancelled && m_event.clicks && m_clickTarget == targetFor<ClickListener>(m_event.over))
        send(listenersOn<ClickListener>(m_clickTarget), &ClickListener::onClick, m_event);
    endDrag();
}

// The two targets are let go separately, and the pointer stays down: a list can go on scrolling
// after the pressed row is gone. Both helpers clear their target, so this happens once.
void Pointer::releaseIfHidden() {
    if (!m_down) return;
    if (isHidden(m_pressTarget)) {
        m_event.cancelled = true;
        m_event.clicks = false;
        releasePressed();
    }
    if (isHidden(m_dragTarget)) {
        m_event.cancelled = true;
        endDrag();
    }
}

void Pointer::leave(bool cancelled) {
    release(cancelled);
    // Cleared after the release, whose click test needs the object underneath. The hover update
    // then sends the exits.
    m_event.over = nullptr;
    updateHover();
}

} // namespace engine::ui
