#pragma once

#include "engine/ui/PointerEvent.h"

#include <vector>

namespace engine {

class Graphic;

struct UiHit {
    Ref<SceneObject> object;
    Ref<Graphic> graphic;
    float distance = 0; ///< Metres from the camera; 0 on an overlay.
};

/// Sends fingers and the mouse to widgets at the start of every frame, before any update. There is always exactly one,
/// so no scene needs an object for it.
class Pointers {
public:
    static constexpr int kMouse = -1;

    /// Replaces `hits` with every touchable graphic at that screen point, the topmost first.
    static void hitsAt(Vec2 screenPoint, std::vector<UiHit>& hits);
    /// The topmost one's object, or null.
    static Ref<SceneObject> objectAt(Vec2 screenPoint);
    /// Whether that finger, or the mouse, is on a touchable graphic.
    static bool overInterface(int pointerId = kMouse);

    /// The control pressed last, until something else is pressed.
    static Ref<SceneObject> selected();
    static void select(Ref<SceneObject> object);

    /// Pixels; 10 at first.
    static float dragThreshold();
    static void setDragThreshold(float pixels);

    /// While off, widgets hear nothing; whatever was held is released.
    static bool enabled();
    static void setEnabled(bool enabled);

    static void dispatch();
};

} // namespace engine
