#pragma once

#include "engine/navigation/Navigation.h"
#include "engine/scene/Component.h"

namespace engine {

/// An upright cylinder on its object's position that others' paths go round while it is enabled. Its own owner
/// switches it off before planning, so that it does not stand in its own way.
class NavObstacle final : public Component {
public:
    static constexpr int kOrder = kEngineOrder;

    float radius = 0.5f;
    float height = 2;

    void onEnable();
    void onDisable();
    void onLateUpdate();

    /// Its place now, for a path planned before the frame's end.
    void refresh();

private:
    Navigation::ObstacleHandle m_handle = 0;
};

} // namespace engine
