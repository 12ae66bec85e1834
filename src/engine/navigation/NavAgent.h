#pragma once

#include "engine/navigation/Navigation.h"
#include "engine/scene/Component.h"

namespace engine {

/// Keeps a path from where its owner is to a destination. It only plans: the owner does the moving and the dodging.
class NavAgent final : public Component {
public:
    static constexpr int kOrder = kEngineOrder;

    /// What the owner is like, for those who plan around it. Clearance comes from the baked mesh.
    struct Traits {
        float radius = 0.5f;
        float height = 2;
        float speed = 3.5f;     ///< m/s
        float acceleration = 8; ///< m/s²
        float turnRate = 120;   ///< degrees a second
    };

    Traits traits;
    AreaMask areas = Navigation::kAllAreas;

    /// Its object's position until one is set.
    Vec3 position() const;
    void setPosition(Vec3 position) { m_position = position; }
    bool isOnMesh() const;

    /// May be called every step: the path is only planned again once either end has moved a little.
    void setDestination(Vec3 destination) { m_destination = destination; }
    void clearDestination() { m_destination.reset(); }

    bool hasPath() { return path().status != NavPath::Status::Invalid; }
    const NavPath& path();
    /// Copies as many corners as fit, and returns how many that is.
    int copyCorners(std::span<Vec3> corners);

private:
    std::optional<Vec3> m_position;
    std::optional<Vec3> m_destination;
    NavPath m_path;
    Vec3 m_plannedFrom;
    Vec3 m_plannedTo;
};

} // namespace engine
