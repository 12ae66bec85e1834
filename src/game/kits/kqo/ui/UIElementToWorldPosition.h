#pragma once

#include "engine/Prelude.h"

namespace engine {
class Camera;
}

namespace KqoTPS::UI {

/// Keeps a screen element over a point of the world.
class UIElementToWorldPosition : public Behaviour {
public:
    Vec3 WorldPosition;
    Vec3 Offset;
    Ref<engine::Camera> cam;

    /// Moves the element over the point as the main camera sees it; clamped, it stays that far inside its screen.
    /// A point behind the camera hides it, rather than showing it mirrored.
    static void SetUIWorldPosition(SceneObject& UIElement, Vec3 position, Vec3 offset, bool ClampOffscreen = false,
                                   float OffScreenOffset = 0);

    void onLateUpdate();
};

} // namespace KqoTPS::UI
