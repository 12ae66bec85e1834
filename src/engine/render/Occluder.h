#pragma once

#include "engine/math/Shapes.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

/// Boxes whose four sides are drawn opaque, in the world: what lies wholly behind them from a camera is not drawn.
/// Their tops and bottoms are never counted on, so a box need not be closed there.
class Occluder : public Component {
public:
    static constexpr int kOrder = kEngineOrder;

    struct Box {
        Pose pose; ///< Of its middle.
        Vec3 size;
        Bounds bounds; ///< Along the world's axes.
    };

    void add(const Pose& pose, Vec3 size);
    std::span<const Box> boxes() const { return m_boxes; }
    /// Around all its boxes.
    const Bounds& bounds() const { return m_bounds; }

    void onEnable();
    void onDisable();

private:
    std::vector<Box> m_boxes;
    Bounds m_bounds;
};

} // namespace engine
