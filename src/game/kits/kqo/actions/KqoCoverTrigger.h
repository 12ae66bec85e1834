#pragma once

#include "engine/Prelude.h"

#include <vector>

namespace engine {
class BoxCollider;
}

namespace KqoTPS::ActionScripts {

/// A place to take cover: a trigger box laid against a wall, its forward into the wall. Its wall line runs along the
/// wall's face through the trigger's position, as wide as the box; its vertical scale is the wall's height, and the
/// prompt stands half of it above the line.
class KqoCoverTrigger : public Behaviour {
public:
    Ref<engine::BoxCollider> Box;

    /// The point of the wall line closest to a character standing there.
    Vec3 GetCoverWallClosestPoint(Vec3 characterPosition) const;
    Vec3 LeftEnd() const;
    Vec3 RightEnd() const;
    /// The wall line's length, 0 without a box.
    float Width() const;
    /// How tall the cover stands: the trigger's vertical scale.
    float Height() const;
    /// Whether a point lies inside the box.
    bool Contains(Vec3 point) const;

    /// Every enabled trigger of the scene.
    static const std::vector<KqoCoverTrigger*>& All();

    void onCreate();
    void onEnable();
    void onDisable();

private:
    static std::vector<KqoCoverTrigger*>& Enabled();
};

} // namespace KqoTPS::ActionScripts
