#pragma once

#include "engine/math/Scalar.h"
#include "engine/ui/PointerEvent.h"

#include <vector>

namespace engine::ui {

/// One finger or mouse button: remembers which widgets it is over, holds and drags, and tells them what it does.
class Pointer {
public:
    Pointer(int id, MouseButton button);

    Vec2 position() const { return m_event.position; }
    void moveTo(Vec2 position, Vec2 movement, Ref<SceneObject> over);
    void updateHover();
    void turnWheel(Vec2 notches);

    void press();
    /// Starts or continues a drag, if it is down and has moved.
    void drag();
    /// Nothing when it is not down.
    void release(bool cancelled);
    void releaseIfHidden();
    /// Releases, and stops hovering.
    void leave(bool cancelled);

private:
    void releasePressed();
    void endDrag();

    PointerEvent m_event;
    std::vector<Ref<SceneObject>> m_hovered; ///< From the graphic up to its root.
    // The listeners that heard a beginning hear its end, even if they have been disabled since.
    std::vector<Ref<PressListener>> m_pressListeners;
    std::vector<Ref<DragListener>> m_dragListeners;
    Ref<SceneObject> m_pressTarget;
    Ref<SceneObject> m_clickTarget;
    Ref<SceneObject> m_dragTarget;
    Ref<SceneObject> m_lastPressTarget;
    float m_lastPressTime = -math::kInfinity;
    bool m_down = false;
};

} // namespace engine::ui
