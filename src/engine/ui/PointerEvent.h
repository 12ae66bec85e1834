#pragma once

#include "engine/core/Ref.h"
#include "engine/input/Mouse.h"

namespace engine {

class SceneObject;

/// One finger or mouse button, from going down to coming up. Positions are screen pixels from the bottom-left corner;
/// `UiRect::fromScreen` brings them into a widget, on a world canvas too.
struct PointerEvent {
    int id = 0; ///< Fingers count from 0; the left, right and middle buttons are -1, -2, -3.
    MouseButton button = MouseButton::Left; ///< A finger is the left button.
    Vec2 position;
    Vec2 pressPosition;
    Vec2 movement;              ///< Since the last frame.
    Vec2 wheel;                 ///< Notches, in `onWheel`.
    Ref<SceneObject> over;      ///< The graphic under it now.
    Ref<SceneObject> pressedOn; ///< The graphic it went down on.
    int clickCount = 1;         ///< 2 for the second of two quick presses on one widget.
    bool dragging = false;
    bool cancelled = false;  ///< The release is not the player's: focus was lost or the widget was hidden.
    bool clicks = true;      ///< Clear it to drop the click that would follow the release.
    float dragThreshold = 0; ///< Pixels it must travel to start a drag; change it in `onDragPrepare`.

    bool primary() const { return button == MouseButton::Left; }
};

// A component hears pointers by deriving from these. An event goes to the nearest object, from the graphic that was hit
// upwards, that has an enabled listener of its kind, and there to all such listeners.

class PressListener {
public:
    virtual ~PressListener() = default;
    virtual void onPress(PointerEvent&) {}
    /// Follows every press, wherever the pointer has gone: before the click, when an ancestor starts dragging, and when
    /// the widget has been hidden.
    virtual void onRelease(PointerEvent&) {}
};

class ClickListener {
public:
    virtual ~ClickListener() = default;
    /// Pressed and released on this widget.
    virtual void onClick(PointerEvent&) = 0;
};

class DragListener {
public:
    virtual ~DragListener() = default;
    /// On the press that may become a drag.
    virtual void onDragPrepare(PointerEvent&) {}
    virtual void onDragBegin(PointerEvent&) {}
    virtual void onDrag(PointerEvent&) = 0;
    virtual void onDragEnd(PointerEvent&) {}
};

/// Unlike the others, heard by every ancestor of the graphic as well.
class HoverListener {
public:
    virtual ~HoverListener() = default;
    virtual void onPointerEnter(PointerEvent&) {}
    virtual void onPointerExit(PointerEvent&) {}
};

class WheelListener {
public:
    virtual ~WheelListener() = default;
    virtual void onWheel(PointerEvent&) = 0;
};

} // namespace engine
